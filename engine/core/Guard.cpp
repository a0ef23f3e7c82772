/*
 * Turns the exception being handled into one error line in the log, made of the callback's name, a
 * description of its owner and the exception's text.
 */
#include "engine/core/Guard.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace tf::engine {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go back through free.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

// "'Name'" for an object, "'Name' (its type)" for a component.
std::string Describe(const Object* owner) {
    if (auto* go = dynamic_cast<const GameObject*>(owner)) return fmt::format("'{}'", go->Name());
    if (auto* c = dynamic_cast<const Component*>(owner)) {
        std::string type = TypeName(typeid(*c));
        // A component that is not attached has no object name to give, so its type stands alone.
        return c->IsAttached() ? fmt::format("'{}' ({})", c->GetGameObject().Name(), type) : type;
    }
    return "";
}

std::string CurrentExceptionText() {
    try {
        // Rethrowing recovers the exception's type inside this helper; with none being handled it
        // would call std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

} // namespace

void ReportCallbackFailure(const char* callback, const Object* owner) {
    std::string who = Describe(owner);
    std::string what = CurrentExceptionText();
    if (who.empty())
        Log::Error("{} failed: {}", callback, what);
    else
        Log::Error("{} of {} failed: {}", callback, who, what);
}

} // namespace tf::engine
