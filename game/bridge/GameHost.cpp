/*
 * Defines the destructor out of line, apart from the interface's header.
 */
#include "game/bridge/GameHost.h"

GameHost::~GameHost() = default;
