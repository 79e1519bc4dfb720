#ifndef KDNLoadCmd_h
#define KDNLoadCmd_h
// The base of every command that brings the CATIA files of PDM objects into
// the CATIA session: the open command, the temporary open and the structure
// loads derive from it. It holds the state of one load (placement in the
// product structure, the load mode, the load context shared with nested
// loads, the file lists) and offers the steps the derived commands call:
// downloading the needed files into the exchange folder as a progress task,
// recording what was downloaded, inserting or replacing the loaded root in
// the selected product structure, opening files from the exchange folder
// and fetching superseding objects. Execute stays the derived command's.
//
// Downloads (DownloadAllNecessaryFiles, PerformTask):
// - the file-transfer program runs once per download, and never for an
//   empty list (the files the load context already downloaded are taken out
//   first);
// - a file counts as downloaded, in the load context and in the download
//   record ("KDNDownloadedFiles.xml"), only after the program reported it
//   "OK"; interactive and batch downloads process the results alike;
// - a needed file that did not arrive ends the download with
//   "KDNMessageUtil.FileListDownloadFailed_1016" naming it, after the record
//   of the files that did arrive was written and before anything is opened;
// - with "renameExistingExMapFilesAtLoad" the old CATIA files of the
//   exchange folder that the load does not need are set aside under
//   "KDNBACKUP_" before the transfer; a download that fails or throws gives
//   them their names back before it returns (the load ends there), a
//   successful one leaves them to the command that ends the load;
// - a file the collection set aside to be overwritten (what lay under the
//   name of a file to download) is settled on every exit of the download,
//   returned or thrown: its set-aside copy goes once the new file arrived,
//   else the old file comes back under its name.
//
// Temporary downloads (the add-temporary and the temporary-open commands
// switch them on when they are made, SetUpTemporaryDownload): the files are
// fetched into a folder <prefix><n> of the command's own in the exchange
// folder and moved into the exchange folder as <prefix><n>_<file name>; they
// are opened from there, never recorded nor registered in the load registry.
// n is the session's next add-temporary number; a number whose name is taken
// in the exchange folder (a file or folder left by an earlier session) is
// skipped. The prefix is the schema's add-temporary prefix; one that is not
// a single path component is refused for "TMP", so the folder always lies
// inside the exchange folder. The folder goes with the command
// (RemoveTemporaryDownloadDirectory: its files, then the folder; a folder
// left inside it keeps it), except while tracing is on. Without the folder
// (no exchange folder, or it could not be made) the communication services
// refuse the temporary download: nothing is fetched.
//
// Everything runs on the main thread.

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"
#include "KDNILoadCtx.h"
#include "KDNLoadMode.h"
#include "KDNSystemUtil.h"

class CATHashTabKDNHashTableStringValue;
class CATIEditor_var;
class CATIProgressTaskUI;
class CATString;
class KDNINodeAttributes_var;
class KDNIPdmNode_var;
class KDNIPsnFrmWindow_var;
class KDNIRepNode_var;

class KDNLoadCmd : public KDNCmd {
 public:
  // The command name, the load context (null: a new one is made), and the
  // run-as-command, skip-add-prefix and skip-remove-prefix flags. Throws
  // when no load context can be made.
  KDNLoadCmd(const char* iName, const KDNILoadCtx_var& spILoadCtx, unsigned char bRunAsCommand,
             unsigned char bSkipAddPrefixToExMapFiles, unsigned char bSkipRemovePrefixFromExMapFiles);
  // With "QuickSaveLocalKdnSession" "true" the client session is saved
  // quickly (without the documents); a failure is traced.
  ~KDNLoadCmd() override;
  KDNLoadCmd(const KDNLoadCmd&) = delete;
  KDNLoadCmd& operator=(const KDNLoadCmd&) = delete;

  // The download task: null UI only in batch mode; the data is ignored.
  virtual HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pData);
  // The catalogue and icon names the download's progress task shows under
  // ("KDNLoadCmd", "I_KdnLoad"); E_FAIL for a null output.
  virtual HRESULT GetCatalogName(CATString* pCatalogName);
  virtual HRESULT GetIcon(CATString* pIconName);

  // A null product fails ("spIProductOnSelectedNode") and changes nothing.
  HRESULT SetInsertMode(const CATIProduct_var& spIProductOnSelectedNode);
  HRESULT SetReplaceMode(const CATIProduct_var& spIProductOnSelectedNode, unsigned char bReplaceAllInstances);
  void SetReviseMode();
  void SetLoadMode(const KDNLoadMode& LoadMode);
  void SetLoadFileWithLinks(unsigned char bLoadFileWithLinks);
  void SetLoadFileWithDrawing(unsigned char bLoadFileWithDrawing);
  void SetCalledByScript(const unsigned char& bCalledByScript);
  void SetCalledByToCatia(unsigned char bCalledByToCatia);
  unsigned char IsCalledByToCatia();
  // Execute started the before-load program and returned: the command goes
  // on when the program has ended and ends itself then (in batch mode too
  // for a transfer to CATIA). Its creator must not end it meanwhile.
  unsigned char IsWaitingForProgram() const { return m_bWaitingForProgram; }
  // Holds the object (a reference) until the command is destroyed: what its
  // creator lent to a load that goes on after Execute has returned.
  void KeepUntilEnd(const CATBaseUnknown_var& spKept) { m_spKeptUntilEnd = spKept; }

  // The load context (never null after construction).
  KDNILoadCtx_var GetLoadCtx() const { return m_spILoadCtx; }

  // The prefix of temporarily downloaded files ("TMP1_") and the folder they
  // are fetched into (empty when there is none); both empty outside the
  // temporary-download mode.
  const CATUnicodeString& GetAddTempPrefix() const { return m_usAddTempPrefix; }
  const CATUnicodeString& GetAddTempDirectory() const { return m_usAddTempDirectory; }

 protected:
  // ---- the before-load program (KDNLoadCmd.cpp) ----
  // Starts the program of the command line without waiting for it (it ends
  // with the command) and has pContinuation called with its exit code when
  // it has ended. A program still running after the time-out of external
  // programs (KDNSystemUtil::TimeOutSeconds) is given up: pContinuation is
  // called then, with KDNSystemUtil::UnknownExitCode, and the command's end
  // ends the program.
  HRESULT RunBeforeLoadProgram(const CATUnicodeString& usCommandLine, KDNSystemUtil::Continuation pContinuation);
  // The first thing a continuation asks: true once for the started program
  // (its end or its time-out), false for a call that comes after that.
  bool TakeBeforeLoadProgramEnd();
  // The error of a load the before-load program refused: the program's exit
  // code, or the program's running past its time.
  CATError* BeforeLoadRefusal(unsigned long iExitCode) const;
  bool BeforeLoadProgramTimedOut() const { return m_bBeforeLoadProgramTimedOut; }

  // ---- downloads (KDNLoadCmdDownload.cpp) ----
  // Collects the files of the load that must be downloaded, registers the
  // checked files' part numbers and names at load, downloads, writes the
  // record and opens linked parts when the user option asks for it (with
  // bOpenLinkedPartsInBomMode false, not in a session on the BOM part
  // structure: the download of one file to open leaves them closed there).
  // With bCommandsLoadMode false the files a drawing links to are taken as
  // saved, whatever load mode the command runs in. With bRecordNamesAtLoad
  // false the checked files' names at load are not recorded. Files that did
  // not come fail the call with the message naming them; with
  // pNotDownloadedFiles given they are listed there instead, for the caller
  // to tell, and the call fails without a message and without writing the
  // download record.
  HRESULT DownloadAllNecessaryFiles(const CATListValCATBaseUnknown_var& CatiaFileObjects,
                                    const KDNIPdmNode_var& spIPdmNodeOnRootFile, unsigned char bRestoreBackups,
                                    unsigned char bOpenLinkedPartsInBomMode = TRUE,
                                    unsigned char bCommandsLoadMode = TRUE, unsigned char bRecordNamesAtLoad = TRUE,
                                    CATListValCATUnicodeString* pNotDownloadedFiles = nullptr);
  // The progress task (batch mode: PerformTask directly).
  HRESULT DownloadFilesToExchangeMap();
  // One file through the single-file download; a failed download is listed
  // in m_NotDownloadedFiles and is no failure of the call.
  HRESULT DownloadFile(const KDNIPdmNode_var& spIPdmNodeOnFile);

  // ---- temporary downloads (KDNLoadCmdTemp.cpp) ----
  // The temporary-download mode on, with the next prefix and a new folder;
  // never fails (see above).
  void SetUpTemporaryDownload();
  // The folder's files and then the folder removed (not while tracing);
  // failures are ignored.
  void RemoveTemporaryDownloadDirectory();

  // ---- the download record (KDNLoadCmdRecord.cpp) ----
  HRESULT WriteDownloadResult(const CATHashTabKDNHashTableStringValue& SpecificCadFilesHt);
  HRESULT SaveConvertedExternalFiles(const CATListValCATBaseUnknown_var& CatiaFileObjects);

  // ---- the product structure (KDNLoadCmdStructure.cpp) ----
  HRESULT InsertRepNodeInStructure(const KDNIRepNode_var& spIRepNodeOnRootKdnNode, CATIEditor_var* pspEditorOnNewDoc);
  HRESULT ReplaceRepNodeInStructure(const KDNIRepNode_var& spIRepNodeOnRootKdnNode, CATIEditor_var* pspEditorOnNewDoc,
                                    CATIProduct_var* pspIProductOnNewInstance);
  HRESULT HighlightCorrespondingKdnNodes(const CATBaseUnknown_var& spBaseUnknownOnSelectedPsnNode);

  // ---- opening from the exchange folder (KDNLoadCmdOpen.cpp) ----
  HRESULT OpenFileInExMap(const KDNIPdmNode_var& spIPdmNodeOnFileNode, CATIEditor_var* pspIEditorOnNewDoc,
                          KDNIPsnFrmWindow_var* pspIPsnFrmWindow, unsigned char bIsArchive);
  HRESULT OpenLinkePartsInOwnWindow(const CATListValCATBaseUnknown_var& LinkedParts);
  // The PDM objects of the keys in the session's graph, the missing ones
  // fetched with rep nodes.
  HRESULT QuerySupersededNodesIfNeeded(const CATListValCATUnicodeString& PdmKeys);

  unsigned char m_bAddTempMode;
  CATUnicodeString m_usAddTempPrefix;
  CATUnicodeString m_usAddTempDirectory;
  CATIProduct_var m_spIProductOnSelectedNode;
  CATIProduct_var m_spIProductOnInsertedNode;
  unsigned char m_bInsertMode;
  unsigned char m_bReplaceMode;
  unsigned char m_bReviseMode;
  unsigned char m_bReplaceAllInstances;
  unsigned char m_bSkipRelatedDrawingDownload;
  unsigned char m_bLoadFileWithLinks;
  unsigned char m_bLoadFileWithDrawing;
  unsigned char m_bOpenDrawingWithRelatedAsSaved;
  unsigned char m_bOpenDrawingWithRelatedCurrent;
  unsigned char m_bOpenDrawingWithRelatedLatestReleased;
  CATListValCATBaseUnknown_var m_FilesToLoad;
  CATListValCATBaseUnknown_var m_FilesToDownload;
  CATListValCATUnicodeString m_NotDownloadedFiles;
  CATListValCATBaseUnknown_var m_SuccessfullyDownloadedFiles;
  unsigned char m_bCalledByToCatia;
  KDNLoadMode m_LoadMode;
  KDNILoadCtx_var m_spILoadCtx;
  unsigned char m_bPreventUnnecessaryDownloads;
  unsigned char m_bPreventUnnecessaryExpands;
  unsigned char m_bContinueExecuteRunning;
  // Set when Execute starts the before-load program, cleared when the
  // continuation begins.
  unsigned char m_bWaitingForProgram = FALSE;
  CATBaseUnknown_var m_spKeptUntilEnd;
  unsigned char m_bSkipAddPrefixToExMapFiles;
  unsigned char m_bSkipRemovePrefixFromExMapFiles;
  unsigned char m_bCalledByScript;
  // The per-file lines of a load are also written when only the
  // performance log is on ("LogPdmUpdFileInfoInPerfLog" "true").
  unsigned char m_bLogPdmUpdFileInfoInPerfLog;

 private:
  friend class KDNLoadCmdTestAccess;
  // The time-out of the before-load program (see RunBeforeLoadProgram).
  static void OnBeforeLoadProgramLimit(CATCommand* pClient, int iArgument, void* pData);
  KDNSystemUtil::Continuation m_pBeforeLoadContinuation = nullptr;
  bool m_bBeforeLoadProgramRuns = false;
  bool m_bBeforeLoadProgramTimedOut = false;
  // The exchange-folder path of the file the node's attributes name (with
  // the temporary prefix in temporary-download mode).
  HRESULT GetCatiaFileDownloadPath(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusPath);
  // The download of PerformTask itself, between the set-aside of old files
  // and their restore on failure.
  HRESULT TransferFiles(CATIProgressTaskUI* pIProgressTaskUI, unsigned char bBatchMode);
  // The names of the files of m_FilesToDownload that the transfer did not
  // deliver (m_SuccessfullyDownloadedFiles does not hold them), in list order.
  // An item listed only for its specific CAD files, of which none was to be
  // fetched, is none of them (see NothingWasToBeFetched).
  HRESULT GetFailedDownloads(CATListValCATUnicodeString* pFileNames);
  // Whether the last transfer was asked for no file of the item: it keeps
  // the file it has in the exchange folder as an item with specific CAD files
  // does, every one of those is open in the session or kept by the user, and
  // the file-transfer program named none of its files in its results.
  bool NothingWasToBeFetched(const CATBaseUnknown_var& spNode);
  // The PDM keys the file-transfer program named in the results of the last
  // transfer (delivered or not).
  CATListValCATUnicodeString m_ReportedDownloadKeys;
  // Whether PerformTask set old files aside in this download.
  unsigned char m_bPrefixesAdded;
};

#endif
