#ifndef KDNUpdatePdmCmd_h
#define KDNUpdatePdmCmd_h
// The "update PDM" command: writes the product structure of the current
// window back to the PDM server. It checks the session, the running
// asynchronous request and the current window, may send the PDM file data of
// the structure first and run the user's "OnBeforeUpdateCB" program, and then
// hands the work to the update-PDM run (KDNIUpdatePdmMgr), whose Execute
// carries it.
//
// Made four ways: by the general workshop's update header (update type 1) or
// synchronise header (type 3) through the class name "KDNUpdatePdmCmd"; by the
// synchronise-part manager after part synchronisation (type 2, not a new
// update process); by the script interface (run directly, never modal).
// The update record passed as the argument stays its creator's.
//
// Modal updates: a command run as a command for a new update process is modal
// unless the setting "UseModalUpdateCmd" is "false" (then it asks for the
// exclusive mode, else for the shared mode). With "DeActivateWindowAtUpdate"
// = "true" a modal update disables CATIA's window while it runs: from the
// start of Execute (after the running-request refusal, so a refused command
// never leaves it disabled) to every end of the command, also the end after
// the run was handed over and the end after the before-update program.
//
// While an asynchronous request runs the command refuses at once with the
// information "KDNMessageUtil.UpdateStillRunning_1200" and ends.
// A new update process is refused the same way, with the information
// "KDNUpdatePdmCmd.SynchronizationWaitsForUser", while the part
// synchronisation of an earlier update waits for the user in a dialog.
//
// Everything runs on the main thread.

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"
#include "KDNIPdmNode.h"
#include "KDNIUpdatePdmMgr.h"

class KDNUpdatePdmCmdTestAccess;

class KDNUpdatePdmCmd : public KDNCmd {
 public:
  // pArgument: a KDNUpdatePdmData or null (then no run is made).
  KDNUpdatePdmCmd(void* pArgument, unsigned char bNewUpdateProcess, unsigned char bRunAsCommand,
                  unsigned char bCalledByScript);
  // Enables a window the command still keeps disabled.
  ~KDNUpdatePdmCmd() override;
  KDNUpdatePdmCmd(const KDNUpdatePdmCmd&) = delete;
  KDNUpdatePdmCmd& operator=(const KDNUpdatePdmCmd&) = delete;

  // ---- the command (KDNUpdatePdmCmd.cpp) ----
  HRESULT Execute() override;
  // Called when the before-update program has ended, with its exit code: 0
  // hands over to the run, any other code is reported and ends the command.
  virtual void ContinueExecute(const unsigned long& iExitCode);

 protected:
  // The information "KDNMessageUtil.UpdateStillRunning_1200": the base
  // shows it and ends the command.
  HRESULT DealWithAsyncPdmRequestActivation() override;

 private:
  friend class KDNUpdatePdmCmdTestAccess;

  // ---- the file checks (KDNUpdatePdmCmdChecks.cpp) ----
  // With "CheckForRepeatedlyOccurringFilenames" = "true": the session's
  // CATPart and CATProduct documents known to the load registry must not
  // repeat a file name (name and extension, letter case counts). Every
  // further document of a name already met adds the name to the report,
  // whatever its part number; a report is shown and E_FAIL returned.
  HRESULT CheckForRepeatedlyOccurringFilenames();
  // With "RefreshBeforeUpdate" = "true": the PDM file data of the current
  // structure's PDM nodes (a window without a product: the PDM node of its
  // document) go to the server before the update.
  HRESULT CheckRefreshBeforeUpdate();
  // The PDM file node of the product's CATIA file; an internal error when
  // there is none.
  HRESULT GetCorrespondingPdmNode(const CATIProduct_var& spIProduct, KDNIPdmNode_var* pspPdmNodeOnCorrespondingNode);
  // The synchronous file-data request of CheckRefreshBeforeUpdate
  // ("RefreshBeforeUpdate") for the nodes (none: nothing is sent).
  HRESULT SendFileDataBeforeUpdate(const CATListValCATBaseUnknown_var& PdmNodes);

  // ---- the command's own steps (KDNUpdatePdmCmd.cpp) ----
  // Disables CATIA's active window with "DeActivateWindowAtUpdate" = "true"
  // and keeps it; ShowCursorWin32 enables the kept window again.
  void HideCursorWin32();
  void ShowCursorWin32();
  // The checks of the current window in Execute; *pbGoOn
  // false when the command ends with success there.
  HRESULT CheckCurrentWindow(unsigned char* pbGoOn);
  // Starts the before-update program when one is configured; *pbStarted.
  HRESULT StartBeforeUpdateProgram(unsigned char* pbStarted);
  // Execute after the running-request refusal: the saved-session check, the
  // window checks, the before-update program (*pbWaiting: started, the
  // command waits for it) or the hand-over.
  HRESULT RunChecksAndHandOver(unsigned char* pbWaiting);
  // The run's Execute (nothing without a run); the window is enabled again
  // when it returns.
  HRESULT HandOver();
  // Writes the process-check attribute "UpdatePdmCmd Execute".
  HRESULT MarkProcessCheck(const char* pcValue);
  // The end of the command on a path that ends it itself.
  void EndCommand();

  KDNIUpdatePdmMgr_var m_spIUpdatePdmMgr;
  unsigned char m_bNewUpdateProcess;
  unsigned char m_bCalledByScript;
  // CATIA's window disabled by HideCursorWin32; 0 when none.
  int m_hDeactivatedWindow;
  // Whether the command is modal (see above).
  unsigned char m_bModal;
  // Whether the process check is on for this run.
  unsigned char m_bProcessCheck;
  // The root product of a product window, kept by Execute.
  CATIProduct_var m_spIProductOnRoot;
};

#endif
