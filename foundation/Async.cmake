# Async helpers of the foundation: the process-wide cancellation token and the task helpers
# that connect tasks to the engine.
list(APPEND FOUNDATION_SOURCES
  Core/ExtendedTasks/CancellationSourceRoot.cpp
  Core/ExtendedTasks/ExtendedTasks.cpp
  Core/ExtendedTasks/TweenExtensions.cpp)
list(APPEND FOUNDATION_DEPS platform_tasks platform_tween)
