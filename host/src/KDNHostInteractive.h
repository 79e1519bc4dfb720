#ifndef KDNHostInteractive_h
#define KDNHostInteractive_h
// The interactive session the host plays for a script that drives commands,
// dialogs and boxes: the application frame with its application window and
// window layout, the event loop, and the session event publisher the
// general add-in makes on its first run.
//
//   KDNHostInteractive Session;
//   Session.Start(out);                 // frame, window, layout, loop, publisher
//   Session.BeginAction();              // before each action
//   Outcome = Session.Run(Line, out);   // command, header, dialog, answer, ...
//   Session.Settle(out);                // the loop until idle, what the user saw
//   Outcome = Session.Conclude(Outcome, out);  // a command the action made that failed
//   Session.End(out);                   // the active command cancelled, the frame and its dialogs gone
//
// The publisher is the one the general add-in makes at the workbench set-up
// (kept for the process); without it Start says so and the session runs
// without session events. The host follows the eight session events on it
// and prints each one.
//
// What a user sees, printed by Settle (two blanks in front of each line):
//   dialog "TITLE" opened / dialog "TITLE" closed   (NAME for one without title)
//   box KIND "TITLE": TEXT -> ANSWER      (an answer the script queued)
//   box KIND "TITLE": TEXT -> ANSWER (no answer queued: the safe default)
//   "TITLE": available / "TITLE": unavailable   (a header, by its title; ID without one)
// and, with the verbose switch (KDNHostOutput.h), the internals instead of
// the dialog and header lines:
//   command started: NAME / command cancelled: NAME / command ended: NAME
//   dialog built: NAME / dialog shown: NAME / dialog hidden: NAME / dialog destroyed: NAME
//   header ID: available / header ID: unavailable
//   event: KDNSessionStateNotif::LoginOK
//
// Every action is judged as the user would judge it. A command of the
// system tells its success by its completion notification (KDNCmd.h): the
// commands the action made (`command`, `header`) and every command of the
// system the loop started while the action ran (a dialog's button or menu,
// a context menu, a double click) are followed; when one of them ended
// within the action without completing (its Execute failed, an error
// escaped), the action fails with the command's own result text, whatever
// the user was shown (internal errors are not shown while their prompting
// is off). A command cancelled for another, or still running when the
// action ends, is not judged. An action during which an error box was shown
// fails with the box's text, and so does one during which the information
// list or the update dialog gave the verdict of a failure, with the lines
// they list as errors (KDNHostVerdicts.h): a check-out the server refused
// completes its command, and the user reads the refusal there. A summary
// that succeeds says what the action did in PDM terms (KDNHostPdmOutcome.h).

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "CATCommandSelector.h"
#include "KDNHostPdmOutcome.h"
#include "KDNHostSession.h"
#include "KDNHostVerdicts.h"

class CATCommand;
class KDNHostCommandWatch;
class KDNHostEventListener;
struct KDNHostScriptLine;

class KDNHostInteractive {
 public:
  KDNHostInteractive() = default;
  ~KDNHostInteractive();
  KDNHostInteractive(const KDNHostInteractive&) = delete;
  KDNHostInteractive& operator=(const KDNHostInteractive&) = delete;

  // Makes the frame (with its application window and layout) and the loop.
  static void CreateFrame();
  // The session event publisher and the host's subscription to its events;
  // forgets what an earlier session of the process left in the records of
  // the loop, the dialogs and the boxes.
  void Start(std::ostream& out);
  // Ends the subscription, cancels the active command, ends the frame with
  // the dialogs still open and prints what went.
  void End(std::ostream& out);

  // Before each action: the boxes shown from now on take the answers queued
  // so far first; the commands the loop starts from now on are followed,
  // and the session is noted for the action's PDM outcome.
  void BeginAction(const KDNHostScriptLine& iLine);
  // Runs one interactive action (KDNHostScript::IsInteractiveVerb).
  KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // Runs the loop until it is idle and prints what changed.
  void Settle(std::ostream& out);
  // After Settle: the outcome of the action, failed when a command it
  // started ended without completing, an error box was shown or a window
  // gave the verdict of a failure (see above),
  // else with its PDM outcome; the commands are let go, and what their end
  // still does is printed.
  KDNHostOutcome Conclude(const KDNHostOutcome& iOutcome, std::ostream& out);

  // ---- used by the listener and the selector's observer ----
  void Received(const char* iEvent);
  void Observed(CATCommandSelector::Event::Kind iKind, CATCommand* iCommand);

 private:
  KDNHostOutcome Command(const KDNHostScriptLine& iLine);
  KDNHostOutcome Header(const KDNHostScriptLine& iLine);
  KDNHostOutcome Answer(const KDNHostScriptLine& iLine);
  KDNHostOutcome WaitAsync(const KDNHostScriptLine& iLine, std::ostream& out);
  KDNHostOutcome WaitFile(const KDNHostScriptLine& iLine, std::ostream& out);
  KDNHostOutcome WaitSeconds(const KDNHostScriptLine& iLine, std::ostream& out);
  KDNHostOutcome WaitCommand(const KDNHostScriptLine& iLine, std::ostream& out);
  KDNHostOutcome WaitIdle(const KDNHostScriptLine& iLine, std::ostream& out);
  KDNHostOutcome CancelAsync();
  KDNHostOutcome Expect(const KDNHostScriptLine& iLine);
  KDNHostOutcome DumpInfoList(std::ostream& out);
  KDNHostOutcome DumpEvents(std::ostream& out);
  // A dialog event as the user sees it: a window of that title opening, and
  // the same window closing (hidden or destroyed).
  void SeenDialog(int iKind, const std::string& iName, std::ostream& out);
  // Follows a command of the system the action made or started until
  // Conclude: held, its completion notification awaited.
  void Watch(CATCommand* iCommand);
  // Lets the followed commands go; the failure of the first that ended
  // without completing ("" when none did).
  std::string Judge();

  KDNHostEventListener* m_pListener = nullptr;
  // The commands the current action made or started, each held with its
  // watch.
  std::vector<std::pair<CATCommand*, KDNHostCommandWatch*>> m_Watched;
  // While an action runs: its commands are followed, its error boxes noted.
  bool m_bInAction = false;
  // The first error box the action showed ("TITLE": TEXT).
  std::string m_ErrorBox;
  // Whether the action met an expired PDM session: the session asked
  // whether to log in again.
  bool m_bMetTheExpiry = false;
  // Whether the action's summary says its PDM outcome, and the session
  // before it.
  bool m_bSaysOutcome = false;
  KDNHostPdmOutcome m_PdmOutcome;
  // The verdicts the session's windows gave before the action.
  KDNHostVerdicts m_Verdicts;
  bool m_bStarted = false;
  // Every event received, and how many were printed.
  std::vector<std::string> m_Events;
  size_t m_iEventsPrinted = 0;
  // The answers queued when the boxes still to be printed could take them.
  int m_iAnswersBefore = 0;
  // The dialogs the user sees, by name: as the user knew them when they
  // opened (their titles).
  std::map<std::string, std::string> m_ShownDialogs;
};

#endif
