/*
 * Returns the first of the user's preferred locales, its country empty if SDL gives none, or
 * nothing without a list or language.
 */
#include "engine/sdk/PreferredLocale.h"

#include <SDL_locale.h>

namespace tf::engine {

std::optional<Locale> PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<Locale> first;
    if (locales[0].language)
        first = Locale{locales[0].language, locales[0].country ? locales[0].country : ""};
    SDL_free(locales);
    return first;
}

} // namespace tf::engine
