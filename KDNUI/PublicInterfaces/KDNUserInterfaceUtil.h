#ifndef KDNUserInterfaceUtil_h
#define KDNUserInterfaceUtil_h
// Shared services of the commands and dialogs of the user-interface library.
// Static functions only; everything runs on the session's main thread. Results
// follow the internal-error convention (KDNErrorUtil.h): failures of called
// operations are handed on, missing out-pointers are assertion errors.

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "ExpandMode.h"
#include "IUnknown.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"

class CATError;
class CATFrmWindow;
class CATHashTabKDNHashTableCatBaseUnknownNvSetValue;
class CATListValKDNSelectedNodeInfo;
class KDNSelectedNodeInfo;
class KDNInfoListDialog;
class KDNQueryDialog;

class KDNUserInterfaceUtil {
 public:
  // ==== checks and callbacks around actions (KDNUserInterfaceUtilChecks.cpp) ====

  // Before a load or an update: whether a local session file left in the
  // exchange folder ("KDNSessionContent.kdn") may be discarded. *pbContinueLoad
  // is set true first. With the setting "QuickSaveLocalKdnSession" = "true",
  // or without such a file, nothing else happens. Otherwise the user is asked
  // (prompt usPromptKey of "KDNUserPrompts", Yes and No; unattended the answer
  // is Yes): No sets *pbContinueLoad false and keeps the file, any other
  // answer deletes it. Failures to look for or delete the file are returned
  // with the flag still true. ("pbContinueLoad != NULL")
  static HRESULT CheckForKdnSessionContentFile(const CATUnicodeString& usPromptKey, unsigned char* pbContinueLoad);

  // After an update: starts the program of the setting "OnAfterUpdateCB"
  // (the program and its fixed options, as the setting writes them) without
  // waiting, with the options "-r OnAfterUpdateCB", then, when the current
  // window shows a document, "-f" and the document's storage path, and, when
  // that document's CATIA file has a PDM node, "-id" and its PDM key. The path
  // and the key reach the program as exactly one argument each, whatever
  // they hold. A missing or empty setting runs nothing; a program that cannot
  // be started is only traced. Fails only when the document's PDM node
  // cannot be determined (a root product without the link to the PDM window:
  // "spILinkToKdnOnRoot"); the program is not started then.
  static HRESULT CallOnAfterUpdateCBIfNecessary();

 private:
  // ==== file copy to a new revision (KDNUserInterfaceUtilRevision.cpp) ====

  // After a revise: reads the response (*pspIDOMDocumentOnResponse) into the
  // session's PDM graph; when the first object read, the new revision, is a
  // CATIA file object without a file of its own, the old revision's file is
  // brought into the exchange folder (downloaded when it is not current
  // there), uploaded as the new revision's file, and the new revision's file
  // data are sent to the server, whose answer then stands in the response
  // handle and in the graph. S_OK also when nothing had to be copied. A
  // response without objects: "ReadPdmObjNodes.Size() > 0", nothing sent.
  // Steps done stay done when a later one fails.
  static HRESULT CopyFileToNewRevisionIfNecessary(const KDNICommunicationServices_var& spICommunicationServicesOnComm,
                                                  const KDNIPdmNode_var& spIPdmNodeOnOldRevision,
                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse);

  friend class KDNUserInterfaceUtilTestAccess;
  KDNUserInterfaceUtil() = delete;

  // ---- query dialog, information list and session state ----
  // (KDNUserInterfaceUtilSession.cpp)
 public:
  // The session's one query dialog in *ppQueryDialog (null when there is
  // none). With bCreate a missing dialog is made ("KDNQueryDialog", its window
  // style from the schema's query-dialog settings, under the application
  // window) and built; a dialog whose Build fails is ended again and the call
  // fails without an error object, *ppQueryDialog untouched. Without an out
  // pointer nothing happens (S_OK).
  static HRESULT GetQueryDialogPtr(KDNQueryDialog** ppQueryDialog, unsigned char bCreate);
  // Hides the query dialog and asks for its end; forgets it. Always S_OK.
  static HRESULT DeleteQueryDialog();
  // The count of open query-expand dialogs; removing at 0 leaves 0.
  static void AddQueryExpandDialogCount();
  static unsigned int GetQueryExpandDialogCount();
  static void RemoveQueryExpandDialogCount();
  // Discards the session object's information-list dialog before a new
  // action; none is made when there is none. A session object that cannot be
  // reached, or fails to discard the dialog, is an internal error.
  static HRESULT EmptyInfoListDialog();
  // Whether the information list has messages: in batch mode and while a
  // script runs it counts as empty; otherwise it has messages when the session
  // object holds an information-list dialog (one is made only for a message).
  // The dialog shows itself as it is given messages; a dialog held while an
  // asynchronous request runs is left alone. Always S_OK.
  static HRESULT ShowInfoListDialogIfNotEmpty(unsigned char* pbInfoListWasEmpty = nullptr,
                                              KDNInfoListDialog** ppInfoListDialog = nullptr);
  // Whether an asynchronous request is registered; the name and the flag do
  // not change the answer.
  static bool AsyncPdmRequestIsRunning(const CATUnicodeString& usCallerName, unsigned char bTrace);
  // The registered request (null when none); the process state traces "SET"
  // or "NOT_SET" with a non-empty caller name.
  static KDNIAsyncPdmRequest_var GetAsyncPdmRequest(const CATUnicodeString& usCallerName);
  // Whether the automation interface runs a script action.
  static unsigned char GetScriptIsRunning();
  // Whether server-driven dialog updates are wanted for the context: a
  // dynamic-dialog server method is configured and the context is empty,
  // "Init", or one the process state enables.
  static unsigned char DoDynamicUpdate(const CATUnicodeString& usContext);

  // ---- manager factories ----
  // A new asynchronous request (late type "KDNAsyncMgr") with the action and
  // the update context as its destructing context, registered as the
  // session's running request (event AsyncPdmRequestBegin). Fails, making
  // nothing, while another request is registered.
  static HRESULT CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest);
  // Registers the session's running request (null: none); the events
  // AsyncPdmRequestBegin and AsyncPdmRequestEnd tell when that turns from
  // none to one and back.
  static void SetAsyncPdmRequest(const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest,
                                 const CATUnicodeString& usCallerName);

 private:
  // Closes the window (traced with its name and document). Always S_OK.
  static HRESULT CloseWindow(CATFrmWindow* pFrmWindow);

  static KDNQueryDialog* s_pQueryDialog;
  static unsigned int s_iQueryExpandDialogCount;

  // ==== server-driven dialog information (KDNUserInterfaceUtilDialogInfo.cpp) ====
 public:
  // The values the server's answer holds for the dialog key in the value
  // table: its dialog values ("DlgAttrVals") and, when asked for, its control
  // values ("CtrlAttrVals"). A value the table lacks leaves its handle as it
  // was. ("usDlgEntryKey.GetLengthInChar() > 0",
  // "pspINodeAttributesOnDlgAttrValueObj != NULL")
  static HRESULT GetDialogOutputAttrValInfoFromHt(
      const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& DialogOutputAttrValInfoHt,
      const CATUnicodeString& usDlgEntryKey, KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObj,
      KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObj);
  // The context of the dialog information of an update: the update-info
  // attribute "Dlg-InfoContext" when it is set (it is cleared, so that it
  // serves one reader), else "Duplicate" while a duplication with a source
  // file runs, else "Init". ("pspIPdmUpdCtx != NULL",
  // "pusDialogInfoContext != NULL"; a null context: "spIPdmUpdCtx")
  static HRESULT GetDialogInfoContext(KDNIPdmUpdCtx_var* pspIPdmUpdCtx, CATUnicodeString* pusDialogInfoContext);

  // ==== selected nodes (KDNUserInterfaceUtilSelection.cpp) ====
 public:
  // Every object of the current window's selection, in selection order.
  // ("pAllSelectedNodes != NULL")
  static HRESULT GetAllSelectedNodes(CATListValCATBaseUnknown_var* pAllSelectedNodes);
  // The selected node of the current window as one record: in a CATPart
  // window the part's root product, in a CATProduct window the product of
  // the active node (bUseActiveNode) or the one selected product (the root
  // product when none or several are selected), in a CATDrawing window the
  // PDM object of the drawing's file (looked up with the update context; none
  // found leaves it null), in a PDM window the one selected tree node. A
  // product's record holds its corresponding PDM nodes. Where the part's or
  // product's root or the active node cannot be found the record stays as
  // given (S_OK). Any other window: "(bIsCatPartWindow) || (bIsCatDrawingWindow)
  // || (bIsCatProductWindow) || (bIsKdnWindow)".
  static HRESULT GetSelectedNode(KDNSelectedNodeInfo* pSelectedNodeInfo, unsigned char bUseActiveNode,
                                 const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

 private:
  // The selected objects that answer the interface, in selection order (the
  // element of each selected path nearest its leaf). The list is emptied
  // first. Without a layout, current window or editor: assertion errors.
  static HRESULT GetSelectedNodes(const IID& iIID, CATListValCATBaseUnknown_var* pSelectedNodes);
  // The one selected object that answers the interface: S_OK with it; none
  // selected: a failure without an error object; several: the information
  // "KDNMessageUtil.NoMultiSelect_1037" as the error. The handle is null on
  // every failure. ("pBaseUnknownOnSelectedNode != NULL")
  static HRESULT GetSelectedNode(const IID& iIID, CATBaseUnknown_var* pBaseUnknownOnSelectedNode);
  // All selected nodes as records: one for a CATPart window's root product
  // (none when it has no root), one for a CATDrawing window's file object
  // (which must exist), else one per CATIA part number of the selected
  // products (the first selected instance kept), else one per PDM node of
  // the selected tree nodes holding all of its tree nodes (with
  // bObjectNodesOnly only those that show PDM objects). The list is emptied
  // first; records made before a failure stay in it.
  static HRESULT GetSelectedNodes(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                  CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList,
                                  const unsigned char& bObjectNodesOnly);
  friend class KDNUserInterfaceUtilSelectionTestAccess;

  // ==== correct document versions and corresponding PDM nodes
  // (KDNUserInterfaceUtilVersions.cpp) ====
 public:
  // The PDM part and file objects of the root document of a CATProduct,
  // CATPart or CATDrawing window (a drawing: its file object from the load
  // registry, looked up with the update context; its part output null). S_OK
  // when they are found; a failure without an error object for another kind
  // of window, for a drawing without a registered file object (or without a
  // file output) and for a product whose root has no PDM nodes.
  // ("pFrmWindow != NULL")
  static HRESULT GetCorrespondingPdmNodes(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATFrmWindow* pFrmWindow,
                                          KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                          KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj);
  // Whether the PDM part is a child in the structures of the session's PDM
  // graph: it has a left neighbour through one of the session's part-to-part
  // relation classes (none outside BOM mode). A relation node is not used.
  // ("spIPdmNodeOnSourcePartObj != NULL", "pbIsUsed != NULL")
  static HRESULT CheckIfNodeIsUsedInOpenedStructure(const KDNIPdmNode_var& spIPdmNodeOnSourcePartObj,
                                                    unsigned char* pbIsUsed);

  // ==== expansion on demand and BOM-root checks (KDNUserInterfaceUtilExpand.cpp) ====
 public:
  // Before a structure is loaded from tree nodes of a PDM window: expands the
  // structure relation of the nodes (the BOM part structure in BOM mode,
  // unless a CATIA file node first in the list is a root its settings allow;
  // else the session's "CadDocStructMainClass" with bUseMainClass, else the
  // document structure) in the relation info of the expand mode, but only
  // when the schema allows a multiple expansion of that relation for the
  // nodes' PDM class. The levels: the ordinary option "MultipleLevels", or,
  // without bUseOrdinaryOption, the schema's "expandStructureForRevise"
  // ("NoExpand" expands nothing). After an expansion the result lists hold
  // exactly the new relation tree nodes and the new object tree nodes; else
  // they keep what they held. A failed expansion is returned unchanged.
  // ("RepNodesToExpand.Size() > 0")
  static HRESULT ExpandIfNeeded(const CATListValCATBaseUnknown_var& RepNodesToExpand, unsigned char bUseOrdinaryOption,
                                ExpandMode Mode, unsigned char bUseMainClass,
                                CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                CATListValCATBaseUnknown_var* pNewObjRepNodes);
  // The same for one tree node. ("spIRepNode != NULL_var")
  static HRESULT ExpandIfNeeded(const KDNIRepNode_var& spIRepNode, unsigned char bUseOrdinaryOption, ExpandMode Mode,
                                unsigned char bUseMainClass, CATListValCATBaseUnknown_var* pNewRelRepNodes);
  // Whether CATIA file objects that a BOM-mode load would take as non-BOM
  // documents are attached to a BOM part. The nodes checked are those whose
  // representation type (the attribute named by the session's
  // "RepTypeAttribute") is not one of "NonBom3DRepType" (all nodes when
  // either setting is empty). When one is attached, *pbBomRootNodesExist is
  // true and *ppUserMessage the error "BomUsedAsNonBomNoUpdateError" naming
  // the first such part (the caller owns it). A failed expansion counts as
  // none attached. ("pbBomRootNodesExist != NULL", "ppUserMessage != NULL",
  // "*ppUserMessage == NULL")
  static HRESULT CheckForBomRootNodes(const CATListValCATBaseUnknown_var& PdmNodesToCheck,
                                      unsigned char* pbBomRootNodesExist, CATError** ppUserMessage);
};

#endif
