#include "game/core/GameDataMgr.h"

#include "game/core/SingletonMgr.h"

GameDataMgr::GameDataMgr() { SingletonMgr::Instance().StoreSingleton(*this); }

void GameDataMgr::Init() {}

void GameDataMgr::Reset() {}
