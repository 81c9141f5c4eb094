#pragma once
// The two shared message widgets every screen reaches through Context: the confirm box (a message
// with an "OK" button or a Yes/No pair) and the modal waiting spinner. Screens program against these
// interfaces; the box kit installs its real boxes with Context::SetConfirmProvider and
// SetWaitingProvider. Until it does, the logging boxes below stand in.
#include <any>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Button callback of the message box: receives the object the caller registered with it.
using OnDeletegateObject = std::function<void(const std::any&)>;

class IConfirmBox {
public:
    virtual ~IConfirmBox() = default;
    /// A message with one button labelled `yes`; pressing it closes the box, then runs
    /// onYesClick(yesObject) when set.
    virtual void AddMessageYes(std::string_view str, OnDeletegateObject onYesClick = {},
                               std::any yesObject = {}, std::string_view yes = "") = 0;
    /// A message with a Yes and a No button (and a close button when showClose); each button closes
    /// the box, then runs its callback with its object when set.
    virtual void AddMessageYesNo(std::string_view str, OnDeletegateObject onYesClick = {},
                                 std::any yesObject = {}, OnDeletegateObject onNoClick = {},
                                 std::any noObject = {}, std::string_view yes = "", std::string_view no = "",
                                 bool showClose = false) = 0;
};

class IWaitingBox {
public:
    virtual ~IWaitingBox() = default;
    virtual void ShowWaiting() = 0;
    virtual void HideWaiting() = 0;
};

/// Stand-in confirm box without a screen: logs each message and keeps it, with its callbacks, as
/// the real box would. A one-button message is an acknowledgement, so it is answered at once; a
/// Yes/No question waits for PressYes/PressNo unless `autoAnswer` says otherwise, so nothing
/// irreversible (a purchase, quitting) happens by itself.
class LogConfirmBox final : public IConfirmBox {
public:
    enum class Answer { Wait, Yes, No };
    Answer autoAnswer = Answer::Wait;

    void AddMessageYes(std::string_view str, OnDeletegateObject onYesClick = {}, std::any yesObject = {},
                       std::string_view yes = "") override;
    void AddMessageYesNo(std::string_view str, OnDeletegateObject onYesClick = {}, std::any yesObject = {},
                         OnDeletegateObject onNoClick = {}, std::any noObject = {}, std::string_view yes = "",
                         std::string_view no = "", bool showClose = false) override;

    /// The buttons: close the open message, then run that button's callback. False when no message
    /// with that button is open.
    bool PressYes();
    bool PressNo();

    bool isOpen() const { return _open; }
    bool hasNo() const { return _hasNo; }
    const std::string& message() const { return _message; }
    const std::string& yesLabel() const { return _yesLabel; }
    const std::string& noLabel() const { return _noLabel; }
    /// Messages shown so far, in order.
    int shownCount() const { return _shown; }

private:
    void Open(std::string_view str, bool hasNo);

    OnDeletegateObject _onYesClick, _onNoClick;
    std::any _yesObject, _noObject;
    std::string _message, _yesLabel, _noLabel;
    bool _open = false;
    bool _hasNo = false;
    int _shown = 0;
};

/// Stand-in waiting spinner: logs and remembers whether it is showing.
class LogWaitingBox final : public IWaitingBox {
public:
    void ShowWaiting() override;
    void HideWaiting() override;
    bool isShowing() const { return _showing; }

private:
    bool _showing = false;
};

}  // namespace game
