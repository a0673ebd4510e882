// SPDX-License-Identifier: MIT
#include "gameplay/Registration.h"

#include "gameplay/AnimatorBehaviours/AttackFinishedAnimatorBehavior.h"
#include "gameplay/AnimatorBehaviours/HitReactionAnimatorBehaviour.h"

#include "gameplay/Game/Audio/AudioLinker.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/HelicopterNPC.h"
#include "gameplay/Game/Controllers/HelicopterVisual.h"
#include "gameplay/Game/Controllers/HostileNPC.h"
#include "gameplay/Game/Controllers/HostileNPCWithShield.h"
#include "gameplay/Game/Controllers/HostileShootingNPC.h"
#include "gameplay/Game/Controllers/InGameInterController.h"
#include "gameplay/Game/Controllers/JesterNPC.h"
#include "gameplay/Game/Controllers/NpcWaveContainer.h"
#include "gameplay/Game/Controllers/ShootController.h"
#include "gameplay/Game/Environment/BonusWallData.h"
#include "gameplay/Game/Environment/BonusWallsManager.h"
#include "gameplay/Game/Environment/CollisionDetector.h"
#include "gameplay/Game/Environment/FloorController.h"
#include "gameplay/Game/Environment/FloorHit.h"
#include "gameplay/Game/Environment/ObstaclePropsPack.h"
#include "gameplay/Game/Environment/PropController.h"
#include "gameplay/Game/Environment/WindowEnvironmentController.h"
#include "gameplay/Game/Hitboxes/AttachableGear.h"
#include "gameplay/Game/Hitboxes/AttachableGearGlass.h"
#include "gameplay/Game/Hitboxes/HeadRagdollHitbox.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Hitboxes/ShieldRagdollHitbox.h"
#include "gameplay/Game/InGameShop/InGameShopController.h"
#include "gameplay/Game/InGameShop/InGameShopStateHooks.h"
#include "gameplay/Game/LevelItem/LevelSkinItem.h"
#include "gameplay/Game/Movement/JumpPoint.h"
#include "gameplay/Game/Movement/Triggers/DelayTrigger.h"
#include "gameplay/Game/Route/Route.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "gameplay/Game/Settings/HitboxSettings.h"
#include "gameplay/Game/Settings/NpcBehaviourSettings.h"
#include "gameplay/Game/Settings/TimeScaleSettings.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "gameplay/Game/Tempovex/HandController.h"
#include "gameplay/Game/Vfx/EffectView.h"
#include "gameplay/Game/Vfx/RootVfxInstaller.h"
#include "gameplay/Game/Vfx/RootVfxView.h"
#include "gameplay/Game/Visual/MeshDissolverVisual.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "gameplay/Game/Weapon/Bullet.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "gameplay/Installers/GameLevelInstaller.h"
#include "gameplay/Installers/GameLevelSceneContextHelper.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/InstallerRegistry.h"
#include "platform/TypeRegistry.h"

namespace Gameplay {

void RegisterSceneTypes() {
  // The splash scene's audio sources.
  platform::ComponentRegistry::Register<Game::Audio::AudioLinker>();
  // The level scenes: their context, route, points, triggers, camera and the player's visual.
  platform::InstallerRegistry::Register<Installers::GameLevelInstaller>();
  platform::ComponentRegistry::Register<Installers::GameLevelSceneContextHelper>();
  platform::ComponentRegistry::Register<Game::Levels::Route>();
  platform::ComponentRegistry::Register<Game::Levels::RoutePoint>();
  platform::ComponentRegistry::Register<Game::Movement::JumpPoint>();
  platform::ComponentRegistry::Register<Game::Movement::Triggers::DelayTrigger>();
  platform::ComponentRegistry::Register<Game::Controllers::InGameInterController>();
  platform::ComponentRegistry::Register<Game::Controllers::CameraController>();
  platform::ComponentRegistry::Register<Game::Visual::PlayerEntityVisual>();
  platform::ComponentRegistry::Register<Game::Tempovex::HandController>();
  platform::ComponentRegistry::Register<Game::Visual::MeshDissolverVisual>();
  platform::TypeRegistry::Register<Game::Settings::TimeScaleSettings>();
  // The game scene's victory effect.
  platform::ComponentRegistry::Register<Game::Vfx::EffectView>();
  // The game scene's skin preview stage.
  platform::ComponentRegistry::Register<Game::Skins::SkinPreviewController>();
  platform::ComponentRegistry::Register<Game::Vfx::RootVfxView>();
  platform::InstallerRegistry::Register<Game::Vfx::RootVfxInstaller>();
  // The weapon, the hitboxes of characters and props, and the gear they lose.
  platform::ComponentRegistry::Register<Game::Weapon::WeaponController>();
  platform::ComponentRegistry::Register<Game::Hitboxes::RagdollHitbox>();
  platform::ComponentRegistry::Register<Game::Hitboxes::HeadRagdollHitbox>();
  platform::ComponentRegistry::Register<Game::Hitboxes::ShieldRagdollHitbox>();
  platform::ComponentRegistry::Register<Game::Hitboxes::AttachableGear>();
  platform::ComponentRegistry::Register<Game::Hitboxes::AttachableGearGlass>();
  platform::TypeRegistry::Register<Game::Settings::HitboxSettings>();
  // The melee characters, their behaviour settings and the state hooks of their animators.
  platform::ComponentRegistry::Register<Game::Controllers::HostileNPC>();
  platform::ComponentRegistry::Register<Game::Controllers::HostileNPCWithShield>();
  platform::TypeRegistry::Register<Game::Settings::NpcBehaviourSettings>();
  // The waves of characters that route points spawn, and the bonus finale's jester.
  platform::ComponentRegistry::Register<Game::Controllers::NpcWaveContainer>();
  platform::ComponentRegistry::Register<Game::Controllers::JesterNPC>();
  // The helicopter boss.
  platform::ComponentRegistry::Register<Game::Controllers::HelicopterNPC>();
  platform::ComponentRegistry::Register<Game::Controllers::HelicopterVisual>();
  platform::StateMachineBehaviours::Register<AttackFinishedAnimatorBehavior>(AttackFinishedAnimatorBehavior::Tag);
  platform::StateMachineBehaviours::Register<AnimatorBehaviours::HitReactionAnimatorBehaviour>(
      AnimatorBehaviours::HitReactionAnimatorBehaviour::Tag);
  // The in-game shop stand on the route and the hooks on its animator's states.
  platform::ComponentRegistry::Register<Game::InGameShop::InGameShopController>();
  platform::StateMachineBehaviours::Register<Game::InGameShop::InGameShopOpenStateHook>(
      Game::InGameShop::InGameShopOpenStateHook::Tag);
  platform::StateMachineBehaviours::Register<Game::InGameShop::InGameShopCloseStateHook>(
      Game::InGameShop::InGameShopCloseStateHook::Tag);
  // The rocket shooters, the shot their animation's event fires, the rockets and their controller.
  platform::ComponentRegistry::Register<Game::Controllers::HostileShootingNPC>();
  // Once per process: each registration of a clip event adds one more call of it, and the scene
  // types are registered at every start of the game.
  static const bool shotEventRegistered = [] {
    platform::AnimationEvents::Register("ShootAnimationEvent",
                                        &Game::Controllers::HostileShootingNPC::ShootAnimationEvent);
    return true;
  }();
  (void)shotEventRegistered;
  platform::ComponentRegistry::Register<Game::Weapon::Bullet>();
  platform::ComponentRegistry::Register<Game::Controllers::ShootController>();
  // The scenery that reacts to the fight: props, obstacle packs, glass and the floor dust.
  platform::ComponentRegistry::Register<Game::Environment::CollisionDetector>();
  platform::ComponentRegistry::Register<Game::Environment::ObstaclePropsPack>();
  platform::ComponentRegistry::Register<Game::Environment::PropController>();
  platform::ComponentRegistry::Register<Game::Environment::WindowEnvironmentController>();
  platform::ComponentRegistry::Register<Game::Environment::FloorHit>();
  platform::ComponentRegistry::Register<Game::Environment::FootFloorHit>();
  platform::ComponentRegistry::Register<Game::Environment::FloorController>();
  // The bonus finale's walls and the manager that turns their breaks into the multiplier and the finish.
  platform::ComponentRegistry::Register<Game::Environment::BonusWallData>();
  platform::ComponentRegistry::Register<Game::Environment::BonusWallsManager>();
  // The level's skin pick-up.
  platform::ComponentRegistry::Register<Game::LevelItem::LevelSkinItem>();
}

}  // namespace Gameplay
