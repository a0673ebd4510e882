// SPDX-License-Identifier: MIT
// The field descriptions of the engine's own components, so that scene and template files can
// hold them: AudioSource, ParticleSystem, ParticleSystemRenderer and Camera, with the values
// they are made of (Color, MinMaxCurve, MinMaxGradient, the particle modules and enums, the
// clock a particle system runs on: "clock": "Game" or "Real"). They
// are free functions found by argument-dependent lookup, so the audio and render layers stay
// free of the field registry; a file that describes one of these types includes this header.
//
// File fields of an AudioSource: "clip" is a WAV file's asset path ("Audio/Jump.wav"), written
// back as the same path; "outputAudioMixerGroup" is a group name of the game's mixer
// (AudioSystem::Current().Mixer()), "" for none. A clip path outside the assets folder, a file
// that cannot be read or an unknown group is logged as an error and leaves the source without
// a clip or group; the rest of the file still builds. A clip made by code has no path and is
// written as "" (a copy of such a source has no clip).
//
// Values that would make a system run away (a particle system's simulation speed, particle
// limit, emission rate, a burst at a negative or infinite time; an audio source's volume or
// pitch, a camera's field of view outside its range) are logged as errors and brought into
// range.
//
// Physics parts for characters and ragdolls: "Platform.Rigidbody" (mass, drag, angularDrag,
// useGravity, isKinematic), "Platform.CharacterJoint" (connectedBody as {"$ref": id} of an object
// with a rigidbody, anchor, axis, swingAxis as [x, y, z], lowTwistLimit, highTwistLimit,
// swing1Limit, swing2Limit in degrees), "Platform.HingeJoint" (connectedBody, anchor, axis,
// useLimits, limits {"min", "max"} in degrees) and "Platform.CharacterController" (center,
// radius, height). An angle out of range, a zero axis, a bad mass, radius or height is logged
// and a safe value used.
#pragma once

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CharacterController.h"
#include "platform/CharacterJoint.h"
#include "platform/Color.h"
#include "platform/HingeJoint.h"
#include "platform/MinMaxCurve.h"
#include "platform/MinMaxGradient.h"
#include "platform/ParticleSystem.h"
#include "platform/ParticleSystemRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/TypeOf.h"

namespace platform {

/// Registers the engine's components with ComponentRegistry (their tags "Platform.AudioSource", ...).
/// Calling it again does nothing. Main thread, before any file names them. A Color is written
/// as [r, g, b, a]; the particle enums by name ("World", "Cone").
void RegisterBuiltInComponents();

void Describe(ClassBuilder<Color>& c);
void Describe(ClassBuilder<Rigidbody>& c);
void Describe(ClassBuilder<CharacterJoint>& c);
void Describe(ClassBuilder<JointLimits>& c);
void Describe(ClassBuilder<HingeJoint>& c);
void Describe(ClassBuilder<CharacterController>& c);
void Describe(ClassBuilder<MinMaxCurve>& c);
void Describe(ClassBuilder<MinMaxGradient>& c);

void Describe(ClassBuilder<AudioSource>& c);

void Describe(EnumBuilder<Clock>& e);
void Describe(EnumBuilder<ParticleSystemSimulationSpace>& e);
void Describe(EnumBuilder<ParticleSystemShapeType>& e);
void Describe(ClassBuilder<ParticleSystem::MainModule>& c);
void Describe(ClassBuilder<ParticleSystem::Burst>& c);
void Describe(ClassBuilder<ParticleSystem::EmissionModule>& c);
void Describe(ClassBuilder<ParticleSystem::ShapeModule>& c);
void Describe(ClassBuilder<ParticleSystem>& c);
void Describe(ClassBuilder<ParticleSystemRenderer>& c);

void Describe(ClassBuilder<Camera>& c);

// "Platform.Animator": controller (asset path), updateMode, speed (AnimatorComponents.cpp).
void Describe(EnumBuilder<AnimatorUpdateMode>& e);
void Describe(ClassBuilder<Animator>& c);

}  // namespace platform
