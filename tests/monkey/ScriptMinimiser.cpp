/*
 * Shortens a list greedily: each cut that still fails becomes the new list at once, until no
 * single line can go or the tries run out.
 */
#include "ScriptMinimiser.h"

#include <algorithm>

std::vector<std::string> ScriptMinimiser::minimise(std::vector<std::string> events,
                                                   const StillFails& stillFails, int maxTries) {
    int tries = 0;
    std::size_t chunk = std::max<std::size_t>(1, events.size() / 2);
    while (tries < maxTries && !events.empty()) {
        bool shortened = false;
        for (std::size_t start = 0; start < events.size() && tries < maxTries;) {
            std::vector<std::string> candidate(events.begin(),
                                               events.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(events.size(), start + chunk);
            candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end),
                             events.end());
            ++tries;
            if (stillFails(candidate)) {
                events = std::move(candidate);
                // start stays where it is, because the lines after the cut have moved into its
                // place.
                shortened = true;
            } else {
                start += chunk;
            }
        }
        // Chunks get smaller only after a full pass without a cut, as one cut can make an earlier
        // chunk removable. Such a pass with single lines ends the search.
        if (!shortened) {
            if (chunk == 1) break;
            chunk = std::max<std::size_t>(1, chunk / 2);
        }
    }
    return events;
}
