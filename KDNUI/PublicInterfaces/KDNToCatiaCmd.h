#ifndef KDNToCatiaCmd_h
#define KDNToCatiaCmd_h
// The load-from-PDM command: loads into CATIA a product structure requested
// from outside the CATIA session. A structure document lies in the exchange
// folder under the name given by SetParametersFromSender; the command sends
// it to the PDM server ("GetPdmStructureForToCatia", with the additional
// request attributes on the request's function), reads the structure the
// server answers into the session's PDM graph, builds it as rep-node trees in
// a hidden temporary PDM window (in batch mode in a container without a
// window) and hands the root over to the open command (a single document:
// a drawing, a catalog and the like) or to the load-all-structure command
// (after the structures of linked documents when the user option
// "OpenLinkedDocuments" asks for them).
//
// Uses:
// - the backbone dispatcher: constructed (not activated), set up, Execute;
// - the external API: constructed, SetParametersFromSender, PerformTask
//   without a progress window (batch mode only) and with the out root rep
//   node; the creator ends the command afterwards;
// - made by class name ("KDNToCatiaCmd", fctCreateKDNToCatiaCmd): when CATIA
//   activates it, Execute runs.
//
// Execute: without a PDM login only the information
// "KDNMessageUtil.LoginBeforeToCatia_1246" is shown (batch mode: the
// information list) and the information list emptied. Otherwise the task
// runs under the progress window, then the information list is shown.
//
// The task shows every failure itself, by the standard error display, and
// returns it: PerformTask, and Execute of a command driven by code, fail
// with the error (already shown; not shown again by the caller). Files of
// the exchange folder set aside for the load get their names back on every
// exit of the task, a cancel included. The out root rep node is set only
// when the hand-over succeeded. A started load that goes on after its
// Execute (it waits for its before-load program) keeps the hidden PDM window
// (in batch mode the container), the trees and the set-aside files until it
// is destroyed; they are closed, reset and given back then.
//
// The hand-over (LoadStructure) is virtual: a subclass replaces it and keeps
// construction, settings, Execute and the task. A failing main load or open
// fails the hand-over with the load's error. The started load command ends
// itself; a linked structure's load, and in batch mode an open that did not
// end itself, are ended here after their Execute. A load that waits for its
// before-load program (the open, the main structure's or a linked one's) is
// never ended here: it goes on when the program has ended and ends itself
// then, and the temporary PDM window stays until the last of them has ended.

#include <vector>

#include "CATString.h"
#include "CATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCmd.h"
#include "KDNILoadCtx.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadMode.h"

class CATHashTabKDNHashTableStringValue;
class CATIDOMDocument_var;
class CATIEditor_var;
class CATIProgressTaskUI;
class KDNLoadCmd;
struct KDNOpenFileData;

class KDNToCatiaCmd : public KDNCmd {
 public:
  // bRunAsCommand: the command asks CATIA to activate it.
  explicit KDNToCatiaCmd(unsigned char bRunAsCommand = FALSE, const char* sCommandName = "KDNToCatiaCmd");
  ~KDNToCatiaCmd() override;

  CATStatusChangeRC Activate(CATCommand* iFromClient, CATNotification* iNotification) override;
  HRESULT Execute() override;

  // The load task (see above); pIProgressTaskUI may be null only in batch
  // mode; *pspIRepNodeOnRoot (optional) receives the root rep node.
  virtual HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData,
                              KDNIRepNode_var* pspIRepNodeOnRoot = nullptr);
  // "KDNLoadStructureCmd"; E_FAIL for a null output.
  virtual HRESULT GetCatalogName(CATString* pCatalogName);
  // "KDN_Ctx_LoadStructure"; E_FAIL for a null output.
  virtual HRESULT GetIcon(CATString* pIconName);
  virtual void SetLoadWithLinks(unsigned char bLoadWithLinks);
  // The value under the name, replacing an earlier one; an empty name fails
  // (internal error) and changes nothing.
  virtual HRESULT AddAdditionalPdmRequestAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  virtual void SetLoadWithDrawing(unsigned char bLoadWithDrawing);
  // The structure document's file name in the exchange folder. Always S_OK.
  HRESULT SetParametersFromSender(const CATUnicodeString& usParametersFromSender);

 protected:
  // Starts the open or load commands for the root (the open mode: the root
  // is a CATIA file that is neither a product nor a part). The batch-mode
  // flag is for subclasses; the relation nodes are all those read.
  virtual HRESULT LoadStructure(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bOpenMode,
                                unsigned char bBatchMode, const CATUnicodeString& usExpandMode,
                                const CATListValCATBaseUnknown_var& PdmRelNodes);
  // The open record for a root of the drawing class, of the catalog class
  // or of another single-document class, by the links flag and the expand
  // mode; FALSE when the open goes without a record.
  static unsigned char OpenFileDataFor(unsigned char bDrawing, unsigned char bCatalog, unsigned char bLoadWithLinks,
                                       const CATUnicodeString& usExpandMode, KDNOpenFileData* pOpenFileData);
  // The load mode of a structure loaded with its links and drawings.
  static KDNLoadMode StructureLoadModeFor(const CATUnicodeString& usExpandMode);
  // The started open or load goes on after its Execute (it waits for its
  // before-load program): the task lends it the temporary PDM window, the
  // container and the set-aside exchange-folder files until it ends (with
  // several such loads, until the last of them ends).
  void LoadGoesOn(KDNLoadCmd* pLoadCmd) { m_LoadsGoingOn.push_back(pLoadCmd); }
  // Runs a load the hand-over made (its Execute): the open or the main
  // structure's load, or (bLinked) the load of a linked document's
  // structure, each starting at spIRepNodeOnStart; the result is Execute's.
  virtual HRESULT ExecuteLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var& spIRepNodeOnStart, unsigned char bLinked);

  CATUnicodeString m_usParametersFromSender;
  unsigned char m_bLoadWithLinks;
  unsigned char m_bLoadWithDrawing;
  CATHashTabKDNHashTableStringValue* m_htAdditionalPdmRequestAttributes;
  KDNILoadCtx_var m_spILoadCtx;

 private:
  KDNToCatiaCmd(const KDNToCatiaCmd&) = delete;
  KDNToCatiaCmd& operator=(const KDNToCatiaCmd&) = delete;

  // ---- the task (KDNToCatiaCmdTask.cpp) ----
  // Steps of the task that may fail; *pbFilesSetAside tells the end steps to
  // give the set-aside files their names back.
  HRESULT RunTask(CATIProgressTaskUI* pIProgressTaskUI, unsigned char bBatchMode, KDNIRepNodeCont_var* pspIRepNodeCont,
                  CATIEditor_var* pspIEditorOnTempDoc, unsigned char* pbFilesSetAside,
                  KDNIRepNode_var* pspIRepNodeOnRoot);
  // Whether the structure may be loaded in the expand mode the server chose:
  // read a second time into nodes of its own, compared with the session.
  HRESULT CheckForCorrectExpandMode(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usRootKey,
                                    const CATUnicodeString& usExpandMode);

  // ---- the hand-over (KDNToCatiaCmdLoad.cpp) ----
  // Start steps: marked as a transfer to CATIA, Execute; a failure is the
  // load's error.
  HRESULT StartLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bBatchMode);

  // Activate is running: Execute's failure was shown by the task already.
  unsigned char m_bInActivate;
  // Batch mode: the container the trees were built in, without a window; it
  // lives with the command (its root rep node is the task's result).
  KDNIRepNodeCont_var m_spIRepNodeContOfBatch;
  // The loads started by this task's hand-over that go on (not owned; they
  // are destroyed from the loop, after the task).
  std::vector<KDNLoadCmd*> m_LoadsGoingOn;
};

#endif
