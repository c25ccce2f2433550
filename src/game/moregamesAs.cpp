#include "game/moregamesAs.h"

#include "runtime/Lookup.h"
#include "runtime/Module.h"

moregamesAs::moregamesAs() {
    setName("moregamesAs");  // made by code: give scripts and tests a name to find it by
    on(rt::ev::ADDED_TO_STAGE, this, &moregamesAs::addStage);
}

void moregamesAs::addStage(rt::Event&) {
    if (started_) return;  // the feed and pictures are fetched once per run
    started_ = true;
    startTiles({"vessa/moreGames/moreGames.xml", "moreGames/moreGames.xml", "vessa/moreGames/game",
                "moreGames/game"});
    rt::need<rt::Clip>(*this, "bt_back")->on(rt::ev::CLICK, this, &moregamesAs::closePanel);
    rt::need<rt::Clip>(*this, "bt_exit")->on(rt::ev::CLICK, this, &moregamesAs::closePanel);
}

void moregamesAs::closePanel(rt::Event&) { dispatchEvent("DA", true); }

RT_REGISTER_CLASS(moregamesAs, "moregamesAs");
