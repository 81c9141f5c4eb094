/*
 * Stands in for on-screen boxes by logging each message and keeping its callbacks for the button
 * press. Both Add methods call Open first, store the labels and callbacks, and may then press a
 * button themselves, in which case the callback runs before they return.
 */
#include "profile/MessageBoxes.h"

#include "engine/core/Log.h"

namespace game {

void LogConfirmBox::Open(std::string_view str, bool hasNo) {
    _message = std::string(str);
    _open = true;
    _hasNo = hasNo;
    ++_shown;
}

void LogConfirmBox::AddMessageYes(std::string_view str, OnDeletegateObject onYesClick, std::any yesObject,
                                  std::string_view yes) {
    // hasNo is false, so PressNo refuses and a No callback left from an earlier question cannot
    // run.
    Open(str, false);
    _onYesClick = std::move(onYesClick);
    _yesObject = std::move(yesObject);
    _yesLabel = std::string(yes);
    _noLabel.clear();
    mc::Log::Info("message: \"", _message, "\" [", _yesLabel, "]");
    PressYes();
}

void LogConfirmBox::AddMessageYesNo(std::string_view str, OnDeletegateObject onYesClick, std::any yesObject,
                                    OnDeletegateObject onNoClick, std::any noObject, std::string_view yes,
                                    std::string_view no, bool showClose) {
    Open(str, true);
    _onYesClick = std::move(onYesClick);
    _yesObject = std::move(yesObject);
    _onNoClick = std::move(onNoClick);
    _noObject = std::move(noObject);
    _yesLabel = std::string(yes);
    _noLabel = std::string(no);
    mc::Log::Info("question: \"", _message, "\" [", _yesLabel, "/", _noLabel, showClose ? "/close" : "", "]");
    if (autoAnswer == Answer::Yes)
        PressYes();
    else if (autoAnswer == Answer::No)
        PressNo();
}

bool LogConfirmBox::PressYes() {
    if (!_open) return false;
    // Closed before the callback runs, so a message the callback leaves open stays open and a
    // repeated press does nothing.
    _open = false;
    // Copies: the callback may show the next message, which replaces the stored ones.
    auto callback = _onYesClick;
    auto object = _yesObject;
    if (callback) callback(object);
    return true;
}

bool LogConfirmBox::PressNo() {
    if (!_open || !_hasNo) return false;
    _open = false;
    auto callback = _onNoClick;
    auto object = _noObject;
    if (callback) callback(object);
    return true;
}

void LogWaitingBox::ShowWaiting() {
    // Calls are not counted: one HideWaiting ends any number of ShowWaiting calls, and only a
    // change of state is logged.
    if (!_showing) mc::Log::Info("waiting...");
    _showing = true;
}

void LogWaitingBox::HideWaiting() {
    if (_showing) mc::Log::Info("waiting done");
    _showing = false;
}

}  // namespace game
