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
//
// Rigidbodies also take "collisionDetectionMode" ("Discrete", "Continuous", "ContinuousDynamic",
// "ContinuousSpeculative"), "kinematicContacts" (true: a kinematic body that also touches
// kinematic and static colliders) and "constraints", a list of the names of
// RigidbodyConstraints ["FreezeRotation", "FreezePositionY"] that add up.
//
// Shapes and looks: "Platform.BoxCollider" (center, size), "Platform.SphereCollider" (center,
// radius), "Platform.CapsuleCollider" (center, radius, height, direction 0 = X, 1 = Y, 2 = Z),
// each with "isTrigger"; they join the rigidbody of their object or the nearest one above it,
// as when made by code. A negative or non-finite size, radius or height, a direction outside
// 0..2 or a non-finite center is logged and the old value kept. "Platform.MeshFilter" takes
// "mesh": the name of a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad";
// MeshPrimitives::Shared), "" for none; an unknown name is logged and leaves it without a mesh,
// and a mesh made by code is written as "". Or it takes "primitive", a primitive made to
// measure and moved off the object's origin, so that a body part drawn at its joint needs no
// scaled object: {"type": "Capsule", "radius": 0.05, "height": 0.3, "center": [0, -0.15, 0]}
// ("size" [x, y, z] for a Cube, [x, _, z] for a Plane, [x, y, _] for a Quad; "radius" for a
// Sphere; "radius" and "height" along Y for a Capsule or Cylinder; absent measures are those of
// MeshPrimitives). Filters given equal primitives share one mesh. A type "" leaves the mesh as it
// is; an unknown type is logged and leaves no mesh; a negative or non-finite measure is logged
// and its default used. "Platform.MeshRenderer" takes "materials", a list of
// inline materials {"shader": "Lit", "color": [r, g, b, a], "floats": {"_Glossiness": 0.5},
// "renderQueue": 2000} (absent keys: "Standard", white, none, 2000); renderers given equal
// inline materials share one Material (Renderer::GetMaterials gives one its own copy). An empty
// shader name, a non-finite number or a queue outside 0..5000 is logged and a safe value used.
// "Platform.Light" takes "type" ("Spot", "Directional", "Point"), "color", "intensity",
// "range", "spotAngle" and "shadows" ("None", "Hard", "Soft"); a negative or non-finite number
// is logged and brought into range.
// "Platform.RenderSettings" takes "ambientColor", "fog", "fogColor", "fogStart" and "fogEnd".
// "Platform.TrailRenderer" takes "time" (seconds a point lives), "startWidth", "endWidth",
// "startColor", "endColor", "minVertexDistance", "emitting" and "materials" as a MeshRenderer.
// "Platform.TextMesh", a text label in the world, takes "text", "fontSize" (atlas pixels,
// 1..256), "characterSize" (world height of a line, above 0), "color", "alignment" ("UpperLeft"
// ... "LowerRight": where the object's origin sits on the text) and "richText"; a fontSize out
// of range is logged and brought into range, a characterSize that is not a size is logged and
// the old one kept. It makes its own mesh and materials.
//
// The interface (CanvasComponents.cpp): "Platform.RectTransform" ("anchorMin", "anchorMax",
// "pivot", "sizeDelta", "anchoredPosition" as [x, y]; defaults [0.5, 0.5], [0.5, 0.5],
// [0.5, 0.5], [100, 100], [0, 0]), "Platform.Canvas" ("referenceResolution", "matchWidthOrHeight",
// "sortingOrder"), "Platform.Image" ("color", "raycastTarget", "sprite" as the asset path of a
// .png or .sprite.json image, "" for none and written back as the same path, "type" ("Simple",
// "Sliced", "Tiled", "Filled"), "fillMethod" ("Horizontal", "Vertical", "Radial90", "Radial180",
// "Radial360"), "fillOrigin" 0..3, "fillAmount" 0..1, "fillClockwise", "preserveAspect"),
// "Platform.RawImage" ("color", "raycastTarget", "uvRect" as [x, y, width, height], default
// [0, 0, 1, 1], four numbers or the read fails; its texture is set by code), "Platform.Text"
// ("color", "raycastTarget", "text", "fontSize" 1..1000, "alignment" ("UpperLeft" ...
// "LowerRight"), "richText"), "Platform.Button" ("interactable", "targetGraphic" as a
// component reference), "Platform.Toggle" (those and "isOn", "graphic", "group"),
// "Platform.ToggleGroup" ("allowSwitchOff"), "Platform.CanvasGroup" ("alpha" 0..1,
// "interactable", "blocksRaycasts", "ignoreParentGroups") and "Platform.HorizontalPager"
// ("content" as a RectTransform reference, "dragEnabled", "settleSeconds" 0..10). A sprite that cannot be loaded is
// logged and leaves the image without one; a value out of range or not finite is logged and the
// old value kept (alpha and fillAmount are clamped). A component of the game that is a graphic
// describes itself with c.Base<platform::Graphic>().
#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/CharacterJoint.h"
#include "platform/Color.h"
#include "platform/Graphic.h"
#include "platform/HingeJoint.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/MinMaxCurve.h"
#include "platform/MinMaxGradient.h"
#include "platform/ParticleSystem.h"
#include "platform/ParticleSystemRenderer.h"
#include "platform/RectTransform.h"
#include "platform/RenderSettings.h"
#include "platform/Rigidbody.h"
#include "platform/Selectable.h"
#include "platform/SphereCollider.h"
#include "platform/TextMesh.h"
#include "platform/TrailRenderer.h"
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

// Shapes, meshes and lights, and the rigidbody's enums.
/// A primitive mesh made to measure, as a file writes it inside a MeshFilter.
struct PrimitiveMesh {
  std::string type;  ///< "" for none
  glm::vec3 size{1.f};
  float radius = 0.5f;
  float height = 2.f;
  glm::vec3 center{0.f};
};
/// A material as a file writes it inside a MeshRenderer.
struct InlineMaterial {
  std::string shader = "Standard";
  Color color = Color::White();
  OrderedDictionary<std::string, float> floats;
  int renderQueue = Material::kGeometryQueue;
};
void Describe(EnumBuilder<CollisionDetectionMode>& e);
void Describe(EnumBuilder<RigidbodyConstraints>& e);
void Describe(ClassBuilder<BoxCollider>& c);
void Describe(ClassBuilder<SphereCollider>& c);
void Describe(ClassBuilder<CapsuleCollider>& c);
void Describe(ClassBuilder<PrimitiveMesh>& c);
void Describe(ClassBuilder<MeshFilter>& c);
void Describe(ClassBuilder<InlineMaterial>& c);
void Describe(ClassBuilder<MeshRenderer>& c);
void Describe(EnumBuilder<LightType>& e);
void Describe(EnumBuilder<LightShadows>& e);
void Describe(ClassBuilder<Light>& c);
void Describe(ClassBuilder<RenderSettings>& c);
void Describe(ClassBuilder<TrailRenderer>& c);
void Describe(EnumBuilder<TextAlignment>& e);
void Describe(ClassBuilder<TextMesh>& c);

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

void Describe(EnumBuilder<CameraClearFlags>& e);
void Describe(ClassBuilder<Camera>& c);

// "Platform.Animator": controller (asset path), updateMode, speed (AnimatorComponents.cpp).
void Describe(EnumBuilder<AnimatorUpdateMode>& e);
void Describe(ClassBuilder<Animator>& c);

// The interface's components (CanvasComponents.cpp); RegisterBuiltInComponents registers them.
void RegisterCanvasComponents();
void Describe(ClassBuilder<RectTransform>& c);
void Describe(ClassBuilder<Canvas>& c);
void Describe(ClassBuilder<Graphic>& c);
void Describe(EnumBuilder<Image::Type>& e);
void Describe(EnumBuilder<Image::FillMethod>& e);
void Describe(ClassBuilder<Image>& c);
void Describe(ClassBuilder<Rect>& c);
void Describe(ClassBuilder<RawImage>& c);
void Describe(ClassBuilder<Text>& c);
void Describe(ClassBuilder<Selectable>& c);
void Describe(ClassBuilder<Button>& c);
void Describe(ClassBuilder<Toggle>& c);
void Describe(ClassBuilder<ToggleGroup>& c);
void Describe(ClassBuilder<CanvasGroup>& c);

}  // namespace platform
