/*
 * Animates a burst of icons in two legs. BurstIcons makes each icon from the template and sends it
 * outwards after a staggered delay; when that tween completes, Arrive sends it on to the target,
 * shrinks it, and finally pops and destroys it. The tweens run in real time and carry handles, so
 * nothing here has to track the icons. With 10 icons and an AnimationTime of 0.5 s, the last
 * starts at 0.45 s and is gone at about 1.45 s.
 */
#include "framework/visuals/IconBurst.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/CameraController.h"
#include "framework/core/PrefabConfig.h"
#include "framework/visuals/IconController.h"
#include "framework/visuals/Icons.h"

#include <optional>

namespace tf::Utils {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vec3;

constexpr float kStagger = 0.05f;
// An absolute scale, not a factor: icons burst at scale 1 and at scale 2 both end at 0.3.
constexpr float kShrunkScale = 0.3f;
constexpr int kHapticBurstLimit = 20;

std::optional<std::string> IconTemplate() {
    if (PrefabConfig* config = PrefabConfig::Instance())
        return config->GetPrefab(IconController::kTemplateId);
    engine::Log::Error("Can't find prefab id or prefab reference : {}", IconController::kTemplateId);
    return std::nullopt;
}

// Its own draws, so that a burst leaves the game's random sequence alone; each engine's start the
// same.
struct ScatterDraws {
    engine::Random random;
};

engine::Random& Scatter() {
    return engine::Engine::Current().Owned<ScatterDraws>().random;
}

// A random point in the unit circle, made a unit vector (none when it is too short to point anywhere).
Vec3 RandomDirection() {
    auto& random = Scatter();
    Vec3 point;
    // Points outside the circle are drawn again, because the corners of the square would make
    // diagonal directions more frequent.
    do {
        point = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0};
    } while (point.SqrLength() > 1);
    float length = point.Length();
    return length > 1e-5f ? point / length : Vec3{};
}

void Pop() {
    if (auto* audio = AudioController::Instance()) audio->Play2DAudioClip("pop", true);
}

void Arrive(Ref<GameObject> icon, Ref<GameObject> moveTo, float time, bool haptic) {
    // The target's position is read only now, so the icon heads for where it stands after the
    // outward leg. If it was destroyed meanwhile, the icon shrinks on the spot without a haptic
    // pulse.
    if (GameObject* target = moveTo.Get())
        Tween::Move(icon, target->GetTransform().Position(), time).SetEase(Ease::InOutExpo).SetRealTime();
    else
        haptic = false;
    // Takes as long as the move above, so the pop and the destruction come as the icon reaches the
    // target.
    Tween::Scale(icon, kShrunkScale, time).SetEase(Ease::InBack).SetRealTime().OnComplete([icon, haptic] {
        Pop();
        if (haptic) engine::Haptics::Light();
        engine::Destroy(icon.Get());
    });
}

} // namespace

void BurstIcons(const std::string& icon, Vec3 position, engine::Transform* parent, engine::Transform* moveTo,
                int count, float AnimationTime, float scale, const std::string& highlightText) {
    if (count <= 0) return;
    // Looked up once and shared by the whole burst.
    engine::PicturePtr picture = GetIcon(icon);
    std::optional<std::string> templateId = IconTemplate();
    if (!templateId) return;
    engine::Engine& engine = engine::Engine::Current();
    Ref<GameObject> target = moveTo ? &moveTo->GetGameObject() : nullptr;
    float screenWidth = engine.GetBackend().ScreenSize().x;
    // 19 icons still pulse one by one; 20 or more give no pulses at all.
    bool haptic = count < kHapticBurstLimit;

    for (int i = 0; i < count; ++i) {
        GameObject* made = engine.templates.Instantiate(*templateId, parent);
        if (!made) continue;
        auto* controller = made->GetComponent<IconController>();
        if (!controller) {
            engine::Log::Error("Icons: template '{}' has no IconController", *templateId);
            // The instance already exists at this point and would otherwise stay in the scene, as
            // no tween will remove it.
            engine::Destroy(made);
            continue;
        }
        engine::Transform& t = made->GetTransform();
        t.SetPosition(position);
        t.SetLocalScale(Vec3::One() * scale);
        if (parent) t.SetAsLastSibling();
        controller->Init(picture, highlightText);

        // The distance is between a tenth and a fifth of the screen width: on a screen 1000 wide,
        // 100 to 200.
        Vec3 away = position + RandomDirection() * (screenWidth / Scatter().Range(5.0f, 10.0f));
        Ref<GameObject> ref = made;
        Tween::Move(ref, away, AnimationTime)
            .SetEase(Ease::OutExpo)
            .SetDelay(i * kStagger)
            .SetRealTime()
            .OnComplete([ref, target, AnimationTime, haptic] { Arrive(ref, target, AnimationTime, haptic); });
    }
}

void BurstIconsFromWorld(const std::string& icon, Vec3 worldPosition, engine::Transform* parent,
                         engine::Transform* moveTo, int count, float AnimationTime, float scale,
                         const std::string& highlightText) {
    CameraController* controller = CameraController::Instance();
    engine::Camera* camera = controller ? controller->GetCamera() : nullptr;
    if (!camera) return;
    // Only the screen x and y are passed on; the depth is replaced by zero.
    Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    BurstIcons(icon, {screen.x, screen.y, 0}, parent, moveTo, count, AnimationTime, scale, highlightText);
}

} // namespace tf::Utils
