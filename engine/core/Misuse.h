#pragma once

#include "engine/core/Log.h"

// Recoverable misuse (a call that cannot do what it was asked in the state things are in): log an
// error that says what and with which object, return a safe value, and let the game go on.
//   TF_FAIL_IF(!target, "Tween not started: its object is gone");
//   TF_FAIL_IF_V(!scene, false, "Scene '{}' is not registered", name);
#define TF_FAIL_IF(condition, ...)                                                                           \
    do {                                                                                                     \
        if (condition) [[unlikely]] {                                                                        \
            ::tf::engine::Log::Error(__VA_ARGS__);                                                           \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)

#define TF_FAIL_IF_V(condition, value, ...)                                                                  \
    do {                                                                                                     \
        if (condition) [[unlikely]] {                                                                        \
            ::tf::engine::Log::Error(__VA_ARGS__);                                                           \
            return value;                                                                                    \
        }                                                                                                    \
    } while (false)
