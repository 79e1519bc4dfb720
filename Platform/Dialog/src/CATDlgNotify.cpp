// Message boxes without a user interface: answered from the driver's queue,
// recorded, never waiting.

#include "CATDlgNotify.h"

#include <deque>
#include <mutex>

#include "CATDlgNotifyDriver.h"

// Answers message boxes at once instead of waiting for a person. DisplayBlocked takes the next
// queued answer, or a default that declines where the buttons allow it, and records the box with
// its answer. Queue and record are shared by the whole process under one lock; a caller queues
// answers before the boxes open and collects the record afterwards.
CATImplementClassNotCreatable(CATDlgNotify, Implementation, CATDialog, CATNull);

namespace {

// Both containers are read and changed under the lock.
struct NotifyDriverState {
  std::mutex lock;
  std::deque<int> answers;
  std::vector<CATDlgNotifyDriver::Box> shown;
};

NotifyDriverState& NotifyDriver() {
  // Never deleted, so boxes shown while static objects are destroyed still find it.
  static NotifyDriverState* state = new NotifyDriverState();  // lives as long as the process
  return *state;
}

// The buttons of a box of the style, as answers.
std::vector<int> NotifyButtons(CATDlgStyle iStyle) {
  // The first style that matches decides; a style with none of the three gives an OK box.
  if (iStyle & CATDlgNfyYesNoCancel)
    return {CATDlgNotifyDriver::Yes, CATDlgNotifyDriver::No, CATDlgNotifyDriver::Cancel};
  if (iStyle & CATDlgNfyYesNo) return {CATDlgNotifyDriver::Yes, CATDlgNotifyDriver::No};
  if (iStyle & CATDlgNfyOKCancel) return {CATDlgNotifyDriver::OK, CATDlgNotifyDriver::Cancel};
  return {CATDlgNotifyDriver::OK};
}

bool NotifyHasButton(const std::vector<int>& iButtons, int iAnswer) {
  for (int b : iButtons)
    if (b == iAnswer) return true;
  return false;
}

// The answer of a box nobody answers: the one that confirms nothing.
int NotifySafeAnswer(const std::vector<int>& iButtons) {
  // Cancel comes before No: a Yes/No/Cancel box gives Cancel, a Yes/No box No, an OK box OK.
  if (NotifyHasButton(iButtons, CATDlgNotifyDriver::Cancel)) return CATDlgNotifyDriver::Cancel;
  if (NotifyHasButton(iButtons, CATDlgNotifyDriver::No)) return CATDlgNotifyDriver::No;
  return CATDlgNotifyDriver::OK;
}

}  // namespace

CATDlgNotify::CATDlgNotify(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgNotify::~CATDlgNotify() = default;

int CATDlgNotify::DisplayBlocked(const CATUnicodeString& iMessage, const CATUnicodeString& iTitle) {
  SetText(iMessage);
  SetTitle(iTitle);
  const std::vector<int> Buttons = NotifyButtons(GetStyle());
  NotifyDriverState& State = NotifyDriver();
  // Held until the box is recorded, so with several threads the record follows the order in which
  // answers were taken.
  std::lock_guard<std::mutex> Guard(State.lock);
  int Answer = NotifySafeAnswer(Buttons);
  if (!State.answers.empty()) {
    Answer = State.answers.front();
    State.answers.pop_front();
    // An answer the box has no button for is used up all the same: Yes queued for an OK box gives
    // Closed.
    if (!NotifyHasButton(Buttons, Answer)) Answer = CATDlgNotifyDriver::Closed;
  }
  CATDlgNotifyDriver::Box Box;
  Box.name = GetName();
  Box.style = GetStyle();
  Box.title = iTitle;
  Box.text = iMessage;
  Box.answer = Answer;
  State.shown.push_back(Box);
  return Answer;
}

void CATDlgNotifyDriver::QueueAnswer(int iAnswer) {
  NotifyDriverState& State = NotifyDriver();
  std::lock_guard<std::mutex> Guard(State.lock);
  State.answers.push_back(iAnswer);
}

int CATDlgNotifyDriver::QueuedAnswers() {
  NotifyDriverState& State = NotifyDriver();
  std::lock_guard<std::mutex> Guard(State.lock);
  return static_cast<int>(State.answers.size());
}

std::vector<CATDlgNotifyDriver::Box> CATDlgNotifyDriver::TakeShownBoxes() {
  NotifyDriverState& State = NotifyDriver();
  std::lock_guard<std::mutex> Guard(State.lock);
  std::vector<Box> Shown;
  // The swap empties the record, so each box is handed out once.
  Shown.swap(State.shown);
  return Shown;
}

void CATDlgNotifyDriver::Reset() {
  NotifyDriverState& State = NotifyDriver();
  std::lock_guard<std::mutex> Guard(State.lock);
  State.answers.clear();
  State.shown.clear();
}
