#pragma once

namespace engine {

// Passed along with touches for the handlers' signatures; carries nothing.
class Event {};

}  // namespace engine
