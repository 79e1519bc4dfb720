#ifndef KDNHostVerdicts_h
#define KDNHostVerdicts_h
// What the session's own windows told the user about an action of the
// interactive session: the information list's verdict ("The action
// failed.", shown at the end of a command) and the update dialog's result
// (the update dialog takes the information list's messages over during an
// update). A verdict of a failure given while the action ran makes the action
// a failed one, as the user reads it, whatever the command's own completion
// said, when what it judges is the action's: the window began collecting
// during the action (the list emptied for a new command, an update run
// started), or it lists an error the action added. A verdict an action merely
// shows again (the list shown once more, unchanged, when the update dialog
// closes) judges an earlier action.
//
//   KDNHostVerdicts Verdicts;
//   Verdicts.Before();                  // before the action
//   ... the action, the loop until idle ...
//   std::string Text = Verdicts.Failure();
//   // "the information list reads "The action failed.": Error from the PDM server: ..."
//   // "" when no verdict of a failure was given during the action
//
// The text names the window as the user reads it (the update dialog by its
// title) and gives the lines the window lists as errors, joined by " / ":
// the entries of its error sections ("Errors:", "Errors in the server's
// answers:", "Internal errors:"), the server's error messages ("Error from
// the PDM server: ..."), and each list of what failed as its heading with
// its names ("Files whose upload failed: Hub.CATPart"); a verdict without
// such a line names the verdict alone; the update dialog's messages of its
// jobs (each block ended by a line of one blank) are no section's. A
// verdict given again counts again, also when it reads the same.

#include <string>
#include <vector>

class KDNHostVerdicts {
 public:
  void Before();
  std::string Failure() const;

  // The lines a window's text lists as errors (see above), in their order;
  // iLines are the text's lines.
  static std::vector<std::string> ErrorLines(const std::vector<std::string>& iLines);

 private:
  // The newest numbers of the windows' sequences (KDNInfoListDialog.h,
  // KDNUpdateParamsDialog.h) before the action, and the errors the windows
  // listed then.
  int m_iInfoListBefore = 0;
  int m_iUpdateBefore = 0;
  std::vector<std::string> m_InfoListErrors;
  std::vector<std::string> m_UpdateErrors;
};

#endif
