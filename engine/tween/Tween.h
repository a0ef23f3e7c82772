#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

namespace tf::engine {

class GameObject;

// Starting tweens on the current engine. Every tween eases out-quad unless told otherwise and runs on
// the game clock unless set to real time. Transform tweens belong to the object they move: they end
// quietly when it dies and Tween::KillTarget stops them.
//   Tween::Value(0, 1, 0.5f, [this](float v) { SetAlpha(v); }).SetTarget(&GetGameObject());
//   Tween::DelayedCall(1.2f, [this] { Hide(); });
class Tween {
public:
    static TweenHandle Value(float from, float to, float duration, FloatSetter setter);
    static TweenHandle Value(Vec3 from, Vec3 to, float duration, VectorSetter setter);
    static TweenHandle Value(Color from, Color to, float duration, ColorSetter setter);

    static TweenHandle Move(Ref<GameObject> target, Vec3 to, float duration);
    static TweenHandle MoveX(Ref<GameObject> target, float to, float duration);
    static TweenHandle MoveY(Ref<GameObject> target, float to, float duration);
    static TweenHandle MoveZ(Ref<GameObject> target, float to, float duration);
    static TweenHandle LocalMove(Ref<GameObject> target, Vec3 to, float duration);
    static TweenHandle LocalMoveX(Ref<GameObject> target, float to, float duration);
    static TweenHandle LocalMoveY(Ref<GameObject> target, float to, float duration);
    static TweenHandle LocalMoveZ(Ref<GameObject> target, float to, float duration);
    // Local scale.
    static TweenHandle Scale(Ref<GameObject> target, Vec3 to, float duration);
    static TweenHandle Scale(Ref<GameObject> target, float to, float duration);
    // To Euler angles in degrees, the short way round.
    static TweenHandle Rotate(Ref<GameObject> target, Vec3 eulerTo, float duration);
    static TweenHandle LocalRotate(Ref<GameObject> target, Vec3 eulerTo, float duration);

    static TweenHandle DelayedCall(float delay, TweenCallback callback);

    static void Kill(TweenHandle handle);
    static void KillTarget(Ref<GameObject> target);
    static bool IsRunning(TweenHandle handle);
};

} // namespace tf::engine
