// SPDX-License-Identifier: MIT
// The task library in one include: tasks, completion sources, cancellation, delays, the next
// frame, combinators, waits that end with their owner, fire-and-forget and the main-thread switch.
#pragma once

#include "platform/AsyncOperation.h"
#include "platform/CancellationScope.h"
#include "platform/CancellationToken.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/MainThread.h"
#include "platform/OperationCanceledException.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "platform/WhenAll.h"
#include "platform/WithCancellation.h"
