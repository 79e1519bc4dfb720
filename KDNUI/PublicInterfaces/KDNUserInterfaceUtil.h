#ifndef KDNUserInterfaceUtil_h
#define KDNUserInterfaceUtil_h
// Shared services of the commands and dialogs of the user-interface library.
// Static functions only; everything runs on the session's main thread. Results
// follow the internal-error convention (KDNErrorUtil.h): failures of called
// operations are handed on, missing out-pointers are assertion errors.

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "ExpandMode.h"
#include "IUnknown.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIInfoNode.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNServerMethodType.h"

class CATDlgEditor;
class CATDocument;
class CATError;
class CATFrmWindow;
class CATListPtrCATFrmWindow;
class CATHashTabKDNHashTableCatBaseUnknownListValue;
class CATListPtrKDNDialogElementContainer;
class CATHashTabKDNHashTableCatBaseUnknownNvSetValue;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableSchemaElementBasePtrValue;
class CATHashTabKDNHashTableStringValue;
class CATListValKDNSelectedNodeInfo;
class KDNAttrsDialog;
class KDNCatiaNodeForSync;
class KDNFormAttrListCont;
class KDNDialogElementContainer;
class KDNFormAttrListCont;
class KDNInfoListDialog;
class KDNQueryDialog;
class KDNSchemaForm;
class KDNSelectedNodeInfo;
class KDNSyncToPdmAttrsDialog;
struct KDNUpdateDialogForms;
struct KDNUpdateDialogFormsRequest;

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

  // Before a form's values go to the server (KDNUserInterfaceUtilAttrChecks.cpp):
  // the form's single-value fields in form order, each as it stands (the
  // widgets are not read). A field that is not display-only and whose value
  // has more characters than its allowed length (when that is above 0)
  // shows the error "AttributeValueTooLong" at once; a field of an attribute
  // the schema marks as a file name, display-only ones included, whose value
  // holds a character outside the allowed set shows the warning
  // "AttributeContainsInvalidCharactersWarning" at once. The first offending
  // field sets *pbValuesValid false and ends the check with S_OK; the flag
  // is true otherwise. A field whose attribute the schema does not know
  // fails the check ("pSchemata->GetAttributePtr") with the flag still true.
  // ("pFormAttrListCont", "pbValuesValid")
  static HRESULT CheckAttributeValues(KDNFormAttrListCont* pFormAttrListCont, unsigned char* pbValuesValid);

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
  // At the end of an action: shows the session's information list when it
  // holds messages and discards it when it is empty (then the next message
  // makes a new one). While an asynchronous request runs, a list of
  // informations only is emptied instead of shown. In batch mode and while a
  // script runs nothing is shown or discarded, and the list counts as empty.
  // *pbInfoListWasEmpty and *ppInfoListDialog (the dialog shown or kept,
  // null when none) are optional. (KDNUserInterfaceUtilInfoList.cpp)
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
  // A synchronise-part manager (late type "KDNSyncPartMgr") for the root
  // product, initialised with the create-part flag, the two contexts and the
  // duplicate-structure flag; bUnused has no effect.
  static HRESULT CreateSynchronizePartManager(KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                              KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext,
                                              KDNISynchronizePartManager_var* pspISynchronizePartManager,
                                              const CATIProduct_var& spIProductOnRoot, unsigned char bUnused,
                                              unsigned char bCreatePartAtUpdate,
                                              unsigned char bDuplicateStructureContext);
  // An update-PDM run (late type "KDNUpdPdmMgr"), initialised. Missing
  // contexts are taken from the update data's synchronise-part manager, else
  // made: an update context always, a destructing context (its checks on)
  // while the setting "PdmUpdateProcessCheck" is "true".
  static HRESULT CreateUpdatePdmMgr(KDNIUpdatePdmMgr_var* pspIUpdatePdmMgr, void* pUpdatePdmData,
                                    const CATIProduct_var& spIProductOnRoot, unsigned char bUseUpdateParamsDialog,
                                    unsigned char bStartUpdateImmediately, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                    KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext);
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
  // Adds a dialog to a request of server-driven dialogs: under the dialog key
  // its PDM class and form name, with an update context the change it holds
  // in "Dlg-ChangedAttribute" ("changedAttr", "newAttrVal", "action",
  // "actionData", each as far as it is set), and the dialog XML string: the
  // form-list container's values when a container is given and writes
  // something, else the schema form's empty dialog element.
  // ("usDlgEntryKey.GetLengthInChar() > 0",
  // "usPdmClassForDialog.GetLengthInChar() > 0",
  // "usFormNameForDialog.GetLengthInChar() > 0", "pDialogInputInfoHt != NULL")
  static HRESULT AddDialogInfoEntryToHt(const CATUnicodeString& usDlgEntryKey, const CATUnicodeString& usPdmClassForDialog,
                                        const CATUnicodeString& usFormNameForDialog,
                                        const KDNFormAttrListCont* pFormAttrListCont,
                                        CATHashTabKDNHashTableNvSetValue* pDialogInputInfoHt,
                                        const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

 private:
  // The dialog XML string of an entry: the container's (display-only fields
  // included) when it writes something, else the form's. Failures of either
  // writer are traced. ("pSchemaFormFromSchemaFile != NULL",
  // "pusDialogInfoForServerCall != NULL")
  static HRESULT GetDialogInfoForServerCall(const CATUnicodeString& usDlgEntryKey,
                                            const CATHashTabKDNHashTableNvSetValue* pDialogInputInfoHt,
                                            const KDNSchemaForm* pSchemaFormFromSchemaFile,
                                            const KDNFormAttrListCont* pFormAttrListCont,
                                            CATUnicodeString* pusDialogInfoForServerCall);

 public:
  // The dialog-update call of the schema's dynamic-dialog server method for
  // every dialog of the input table (one call; all entries must name the
  // same method, else the error "OnlyOneServerMethodAllowed"), with the
  // server-method attributes and the object tables given. Per dialog key of
  // the answer: a new form into the layout table (the form of the request
  // taken as its context when the server sends none; a form stored before
  // under the key is deleted), its dialog values as "DlgAttrVals" and, with
  // an update context, its control values as "CtrlAttrVals" into the value
  // table, the server's "ActionFromServer" and "ActionDataFromServer" going
  // into the context's update information. The layout table owns its forms:
  // a form is taken out with TakeDialogOutputLayoutForm, the forms left are
  // deleted with DeleteDialogOutputLayoutForms. A failure keeps what was
  // stored before it. ("pDialogOutputLayoutInfoHt != NULL",
  // "pDialogOutputAttrValInfoHt != NULL"; a given null context:
  // "spIPdmUpdCtx")
  static HRESULT GetDialogInfoFromServer(const CATHashTabKDNHashTableNvSetValue& DialogInputInfoHt,
                                         CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt,
                                         CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pDialogOutputAttrValInfoHt,
                                         const CATHashTabKDNHashTableStringValue* pServerMethodAttrsHt,
                                         KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                         const CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt,
                                         const CATHashTabKDNHashTableCatBaseUnknownListValue* pPdmNodeListHt);
  // Takes the form of the dialog key out of the layout table: the caller owns
  // it. A key without form is a failure without an error object.
  // ("ppSchemaForm != NULL", "*ppSchemaForm == NULL")
  static HRESULT TakeDialogOutputLayoutForm(CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt,
                                            const CATUnicodeString& usDlgEntryKey, KDNSchemaForm** ppSchemaForm);
  // Deletes the forms left in the layout table and empties it.
  static void DeleteDialogOutputLayoutForms(CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt);
  // The forms of a dialog of an update (KDNUpdateDialogForms.h), for the
  // update context's dialog-information context (GetDialogInfoContext, which
  // consumes "Dlg-InfoContext"): without server-driven dialogs for it the
  // schema's "Register" form of the primary class (none when the class has
  // none: traced); otherwise one call of the server's dialog method
  // (RetrieveUpdDlgInfo) for "Primary" (with the context's change) and,
  // with a secondary class, "Secondary", whose forms *pForms then owns and
  // whose values it holds; the from-server flag set. The answer must hold
  // the primary form ("KDNHtUtil::GetValue") and its values; the secondary
  // ones may be missing (traced). A failed server call is traced or
  // returned, a failed secondary entry returned or raised, as the request
  // says. ("pForms != NULL"; a null context: "spIPdmUpdCtx")
  static HRESULT GetUpdateDialogForms(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const KDNUpdateDialogFormsRequest& Request,
                                      KDNUpdateDialogForms* pForms);
  // The node-list-information call of the duplicate-structure dialog: the
  // server method for the PDM nodes; the control-value table is emptied and
  // then holds, per "OBID" of the answer's control values, those values (a
  // later answer of the same OBID replacing an earlier one). Answers without
  // control values or without "OBID" are passed over.
  // ("usServerMethod.GetLengthInChar() > 0", "pCtrlAttrValueObjHt != NULL")
  static HRESULT GetDuplStrucDlgInfoFromServer(const CATUnicodeString& usServerMethod,
                                               const CATListValCATBaseUnknown_var& PdmNodes,
                                               CATHashTabKDNHashTableCatBaseUnknownValue* pCtrlAttrValueObjHt);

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
  // The collector's duplicate tests. Whether a record of the list has the
  // product's CATIA part number (the first one that has it decides).
  static HRESULT IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes, const CATIProduct_var& spIProduct,
                                 bool* pbIsAlreadyInList);
  // Whether a record of the list is for the tree node's PDM node, and its
  // position (1-based; 0 when none).
  static HRESULT IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes, const KDNIRepNode_var& spIRepNode,
                                 bool* pbIsAlreadyInList, int* piPosition);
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

  // ==== selected products and tree nodes (KDNUserInterfaceUtilSelectedObjects.cpp) ====
 public:
  // The one selected product of the current window. Nothing selected fails;
  // two or more fail with the information that only one may be selected.
  static HRESULT GetSelectedPsnNode(CATIProduct_var* pspIProduct);
  // Whether a component may be inserted below the product, before anything
  // is changed: refused with a user message for a part (its reference is a
  // CATPart document, which holds no children) and for a product whose
  // document PDM does not let the user change (not checked out to the
  // user: its file object, else its part object, does not allow editing).
  // A product without PDM objects may take the insert.
  static HRESULT CheckProductTakesInsert(const CATIProduct_var& spIProduct);
  // Whether the product still belongs to a document open in the session:
  // a dialog that lives on by itself keeps its product while the user may
  // close the document, and its OK must then change nothing. S_OK when the
  // document is open; else a failure with the information
  // "ProductDocumentClosed" naming the product (an instance by its name, a
  // root by its part number). A null handle is an internal error.
  static HRESULT CheckProductInOpenDocument(const CATBaseUnknown_var& spProduct);
  // All selected products, then, for every selected part (a feature picked
  // inside a part), the product holding it; nothing is de-duplicated. A
  // window without selection gives an empty list and S_OK.
  static HRESULT GetSelectedPsnNodes(CATListValCATBaseUnknown_var* pSelectedPsnNodes);
  // The one selected tree node of a PDM window, as GetSelectedPsnNode.
  static HRESULT GetSelectedRepNode(KDNIRepNode_var* pspIRepNode);
  // All selected tree nodes; with bOnlyPdmObjNodes those standing for PDM
  // relations are left out, the others keep their order.
  static HRESULT GetSelectedRepNodes(CATListValCATBaseUnknown_var* pSelectedRepNodes, const bool& bOnlyPdmObjNodes);

  // ==== information list (KDNUserInterfaceUtilInfoList.cpp) ====
 public:
  // Appends the messages the information list collected (server-response
  // errors, errors, warnings, informations; each section as its title, its
  // lines and an empty line) to the four lists, all required, and tells
  // whether warnings and errors were collected (each flag optional). Batch
  // mode, or no information list: nothing appended, both flags false.
  static HRESULT InfoListDialogGetMessages(CATListValCATUnicodeString* pSoapResponseErrors,
                                           CATListValCATUnicodeString* pUserErrors,
                                           CATListValCATUnicodeString* pUserWarnings,
                                           CATListValCATUnicodeString* pUserInformations,
                                           bool* pbHasWarnings = nullptr, bool* pbHasErrors = nullptr);
  // Whether errors (required flag) and warnings (optional flag) were
  // collected; false without an information list and in batch mode.
  static HRESULT InfoListDialogHasErrorMessages(bool* pbHasErrors, bool* pbHasWarnings = nullptr);
  // The messages of an update step: into the open update-parameters dialog
  // (bUpdateOutput: its output text rewritten), else the information list
  // is shown when it holds something. A failing update of the dialog is
  // returned.
  static HRESULT UpdateAndShowPdmMessages(bool bUpdateOutput);

  // ==== PDM windows (KDNUserInterfaceUtilShowResult.cpp) ====
 public:
  // Reads a server response into the session's PDM graph and shows it: in
  // the current PDM window when there is a usable one (shown again when it
  // was hidden; a minimised one is not used) and bOpenNewWindow is false,
  // else in a new PDM window. The current window is updated with the three
  // flags given; a new one always with its trees built and its root list
  // brought in line, new roots appended. The lists (each optional) receive
  // the relation and object tree nodes made; *pspIKdnFrmWindow (optional)
  // the window used.
  static HRESULT ShowResultInWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse, const bool& bUpdateRepTrees,
                                    const bool& bUpdateRootList, const bool& bNewRootsFirst,
                                    const bool& bOpenNewWindow, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                    CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                    KDNIKdnFrmWindow_var* pspIKdnFrmWindow = nullptr);
  // Shows a registration result in a new PDM window, called from a PDM
  // window: the relations read are shown left to right, the new window's
  // roots take over the tree information of the nodes they stand for. The
  // response must hold an object. Both lists are required.
  static HRESULT ShowRegisterResultInWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                            CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                            CATListValCATBaseUnknown_var* pNewObjRepNodes);
  // The same for a response file of the exchange folder.
  static HRESULT ShowRegisterResultInWindow(const CATUnicodeString& usResponseFileName,
                                            CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                            CATListValCATBaseUnknown_var* pNewObjRepNodes);
  // Updates every PDM window of the current layout (KDNIKdnFrmWindow::Update
  // with the flags and the response file, "" for none); a window whose
  // update fails is traced and the others still updated.
  static HRESULT UpdateAllKdnWindows(const bool& bUpdateRootList, const bool& bNewRootsFirst,
                                     CATUnicodeString usResponseFileName);
  // The same for the current window, when it is a PDM window.
  static HRESULT UpdateCurrentKdnWindow(const bool& bUpdateRootList, const bool& bNewRootsFirst,
                                        CATUnicodeString usResponseFileName);
  // Deletes the PDM windows that have lost their rep-node container.
  static HRESULT RemoveInvalidKdnWindows();
  // Whether the window is minimised: its width and its height are both 0 or
  // less.
  static HRESULT WindowIsMinimized(CATFrmWindow* pFrmWindow, bool* pbIsMinimized);

 private:
  static HRESULT OpenNewKdnWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                  CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                  CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                  KDNIKdnFrmWindow_var* pspIKdnFrmWindow);
  static HRESULT UpdateKdnWindowContent(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                        KDNIKdnFrmWindow_var* pspIKdnFrmWindow,
                                        CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                        CATListValCATBaseUnknown_var* pNewObjRepNodes, const bool& bUpdateRepTrees,
                                        const bool& bUpdateRootList, const bool& bNewRootsFirst);

  // ==== session event setters (KDNUserInterfaceUtilSetters.cpp) ====
 public:
  // Sets the script flag of the process state and tells the subscribers
  // (ScriptActionBegin, ScriptActionEnd) when the session's event publisher
  // exists.
  static void SetScriptIsRunning(bool bIsRunning);
  // Removes every callback the subscriber set on the publisher (null: the
  // current window layout). Failures are traced; always S_OK.
  static HRESULT RemoveAllCallbacks(CATBaseUnknown* pSubscriber, CATBaseUnknown* pPublisher = nullptr);
  // Makes the dialog the session's query dialog. A different dialog held
  // before is ended (hidden and asked for its end).
  static void SetQueryDialogPtr(KDNQueryDialog* pQueryDialog);
  // A query dialog is being destroyed: when it is the session's, the session
  // holds none from now on (nothing else is done to it).
  static void ForgetQueryDialog(const KDNQueryDialog* pQueryDialog);
  // Traces the header (when not empty) and, per field, its position, name
  // and value (a value set joined with "|"; the password field's value only
  // as its length). Changes nothing; a failed join is returned.
  static HRESULT PrintDlgAttrs(const CATListPtrKDNDialogElementContainer& DialogElements,
                               const CATUnicodeString& usHeader);

  // ==== custom server methods (KDNUserInterfaceUtilServerMethods.cpp) ====
 public:
  // Calls the server method usServerMethodName of the kind MethodType with
  // the request attributes, PDM nodes, dialog XML strings and named node
  // tables given, then reads the answer as the kind says: context actions
  // and node-list information put their objects into the session's PDM
  // graph and update every PDM window; dialog updates fill
  // pDialogElementsHt (dialog key -> dialog element) and read the objects
  // into the graph; node-list information also fills pDialogStrings (the
  // dialog texts as display strings). The information list is shown. A
  // server method that fails returns its failure, after the information
  // list (which holds the server's messages) was shown.
  static HRESULT PerformCustomMethodPdmCall(const KDNServerMethodType& MethodType,
                                            const CATUnicodeString& usServerMethodName,
                                            const CATHashTabKDNHashTableStringValue* pRequestAttributesHt,
                                            const CATListValCATBaseUnknown_var& PdmNodes,
                                            const CATListValCATUnicodeString& DialogXmlStrings,
                                            const CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt,
                                            const CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt,
                                            CATHashTabKDNHashTableCatBaseUnknownValue* pDialogElementsHt,
                                            CATListValCATUnicodeString* pDialogStrings, unsigned char bConvert);

  // ==== node update after context creation (KDNUserInterfaceUtilCtxCreation.cpp) ====
 public:
  // Reads the answer file usResponseFileName of the exchange folder (an
  // object created with the relation attaching it) into the session's PDM
  // graph; the lists receive the object and the relation nodes read. When
  // *pspIRepNode is set, the one relation read is added to the tree below
  // that tree node (bUpdate as the tree update takes it); a tree update
  // stopped at the schema's maximum expansion level shows that message and
  // succeeds.
  static HRESULT UpdateKdnNodeAfterCtxCreation(CATUnicodeString usResponseFileName, const unsigned char& bUpdate,
                                               KDNIRepNode_var* pspIRepNode,
                                               CATListValCATBaseUnknown_var* pNewObjectNodes,
                                               CATListValCATBaseUnknown_var* pNewRelationNodes);

  // ==== revise and update (KDNUserInterfaceUtilRevise.cpp) ====
 public:
  // Asks the server for a new revision (bCreateNewVersion: a new version) of
  // the PDM object the tree node shows and brings the session up to date:
  // the information list is shown; a response with an error message fails
  // (E_FAIL, nothing changed); the new revision gets the old one's file when
  // it has none. With bUpdateSessionGraph the response goes into the
  // session's graph and every tree in place (the query dialog's lines
  // follow, and with bShowResult a list window shows the new revision's
  // tree nodes); otherwise it is shown in a PDM window, which is closed again
  // without bShowResult when this call opened it. The loaded CATIA documents
  // are saved under the new revision's file names (never under a name from
  // the server that is no file of the exchange folder). *pspIRepNodeOnNewRev:
  // the tree node of the new revision (unchanged when the response made
  // none); *pspIPdmObjNodeOnMainFile (optional): its main CATIA file.
  static HRESULT ReviseAndUpdateRepTree(const KDNIRepNode_var& spIRepNodeOnOldRev, unsigned char bCreateNewVersion,
                                        unsigned char bUpdateSessionGraph, KDNIRepNode_var* pspIRepNodeOnNewRev,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile, unsigned char bShowResult);
  // Whether the server's answer holds an error message: the server refused
  // the request (its messages are in the information list).
  static HRESULT ResponseHasPdmError(const CATIDOMDocument_var& spIDOMDocumentOnResponse, bool* pbHasError);
  // Reads a server response into the session's PDM graph, redraws the tree
  // nodes of its objects and relations, and refreshes the query dialog's
  // result list when asked. *pReadObjectNodes (optional): the objects read.
  static HRESULT UpdateAffectedKdnRepNodes(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                           CATListValCATBaseUnknown_var* pReadObjectNodes,
                                           const bool& bRefreshQueryResultList);

  // ==== removal and relation configuration (KDNUserInterfaceUtilRemove.cpp) ====
 public:
  // Deletes the PDM object on the server (bDeleteNewestFileOnly: only the
  // newest file of the business object), reads the answer into the
  // session's graph and refreshes every tree, PDM window and (when the
  // session asks for it) CATIA product window; the information list is
  // shown.
  static HRESULT RemovePdmNode(KDNIPdmNode_var* pspIPdmNode, unsigned char bDeleteNewestFileOnly);
  // Asks the server to set the configuration action (with the configuration
  // object, when not null) on the relations and reads the answer into the
  // session's graph; the information list is shown.
  static HRESULT SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations,
                                          const CATUnicodeString& usConfigAction,
                                          const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig);
  // Replaces the product instance by what the tree node stands for: a
  // load-all-structure command (the node's object offers "LoadStructure")
  // or else an open command (it offers "Open") runs in replace mode for the
  // instance (bReplaceFlag: every instance of its reference), with the
  // load-with-links value when one is given. A reference product is the
  // internal error, a node offering neither action a message naming its
  // class, both before any command is made; a failed run is E_FAIL. The
  // command is ended in every case.
  static HRESULT ReplacePsnInstanceNode(const KDNIRepNode_var& spIRepNodeOnReplacingNode,
                                        CATIProduct_var* pspIProductOnNodeToBeReplaced,
                                        unsigned char bReplaceFlag,
                                        unsigned char* pbLoadFileWithLinks = nullptr);

  // ==== documents in the right version (KDNUserInterfaceUtilCorrectVersion.cpp) ====
 public:
  // Brings the CATIA documents of the part or file the tree node shows into
  // the session before an action works on them: a part's structure loaded
  // (related drawings as asked; without the version check in revise mode),
  // a file opened (BOM session, or no CATProduct/CATPart) or loaded as a
  // structure; a part whose only documents are open drawings gives just
  // their windows and tree nodes (not for the action "Duplicate"). The
  // loaded root product into *pspIProductOnLoadedPsnNode; the document of a
  // file without product into *ppDoc (optional); the two lists (optional,
  // emptied first) parallel. A document loaded in another version fails
  // before any command runs when bCheckVersion is set. A failed command run
  // is no failure: the product tells.
  static HRESULT GetCorrectVersionOfCatDocs(const KDNIRepNode_var& spIRepNode,
                                            CATIProduct_var* pspIProductOnLoadedPsnNode,
                                            unsigned char bUseOrdinaryOption, CATDocument** ppDoc,
                                            unsigned char bLoadRelatedDrawings, CATListPtrCATFrmWindow* pDrwWindowList,
                                            CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes,
                                            unsigned char bCheckVersion, const CATUnicodeString& usActionName);
  // Before identifying attributes of the node's object change: in a BOM
  // session a CATProduct or CATPart file node becomes its part's node
  // (*pspIRepNode); with bCheckUsage the change is refused with
  // "KDNMessageUtil.UpdateAttr(s)NotPossibleObjIsUsed_1164" while other
  // objects use it (nothing is loaded then); then its documents are loaded
  // in the right version (GetCorrectVersionOfCatDocs, related drawings
  // included). At least one of the two attribute lists must hold a name.
  static HRESULT PrepareIdentifyingAttributeChange(KDNIRepNode_var* pspIRepNode,
                                                   const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
                                                   CATIProduct_var* pspIProduct, CATDocument** ppDoc,
                                                   CATListPtrCATFrmWindow* pOpenedDrwWindowsRelatedToPart,
                                                   CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes,
                                                   unsigned char bCheckUsage, unsigned char bCheckVersion,
                                                   const CATListValCATUnicodeString& ChangedIdentifyingAttributes2D);
  // Revises an object whose documents follow it into the new revision: its
  // documents loaded, the revise (ReviseAndUpdateRepTree), the new
  // revision's documents loaded; the outputs hold the new revision's. A
  // failed load is shown to the user, a failed revise only traced; both
  // give E_FAIL, and nothing done before is undone.
  static HRESULT LoadReviseReload(const KDNIRepNode_var& spIRepNodeOnOldRev,
                                  const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
                                  unsigned char bCreateNewVersion, unsigned char bUpdateSessionGraph,
                                  KDNIRepNode_var* pspIRepNodeOnNewRev, KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                  CATIProduct_var* pspIProduct, CATDocument** ppDrwDoc,
                                  CATListPtrCATFrmWindow* pOpenedDrwWindowsRelatedToPart,
                                  CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes, unsigned char bShowResult);

  // ==== editor text (KDNUserInterfaceUtilEditorText.cpp) ====
 public:
  // Writes the text into the editor (CATDlgEditor::SetText with iNotify
  // handed on); a null editor is traced and ignored.
  static void SetDlgEditorText(const CATUnicodeString& usText, CATDlgEditor* pDlgEditor, int iNotify);

  // ==== CAD-link report (KDNUserInterfaceUtilCadLinks.cpp) ====
 public:
  // The check of the CATIA links of a document shown in a window: every
  // linked document is opened when it is not loaded and sorted into one of
  // four groups (could not be opened, loaded from PDM, in PDM but not loaded
  // from there, not in PDM; a linked document without root product is in
  // none). The PDM file objects found for the documents not loaded from PDM
  // are shown in a list window, one query asking for all part numbers. The
  // report goes into the information list, which is shown. When linked
  // documents are in PDM without having been loaded from there, the checked
  // document's window is closed unless bInAssembly; a modified checked
  // document then fails the check with the information that it is modified.
  // Documents the check opened are closed again, except those not in PDM
  // while the checked document is not modified; on a failure every one is.
  static HRESULT ShowCadLinkInfo(CATDocument* pDocument, CATFrmWindow* pFrmWindow, const unsigned char& bInAssembly);

  // ==== server-driven dialog information, CATIA side (KDNUserInterfaceUtilServerDialogs.cpp) ====
 public:
  // The control value usCtrlAttrName of a dialog's control values from the
  // server ("" when there is none, or no control values).
  static CATUnicodeString GetServerMethodCtrlAttrValue(const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj,
                                                       CATUnicodeString usCtrlAttrName);
  // The server's action data ("ActionDataFromServer": name=value entries
  // joined with "|") applied to the product reference of the node being
  // synchronised: "OriginalObjectId" as its synchronisation information
  // "createdFromId", "IncludePart" as "includePart" (the last entry of a
  // name counts). Without control values or without a product: E_FAIL.
  static HRESULT SetCtrlAttrsFromDynamicDialog(const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                                               KDNCatiaNodeForSync* pCatiaNodeForSync);
  // The form of a dialog: without server-driven dialogs the schema-file
  // form; else the form the server's dialog method answers for the dialog
  // key (the caller owns it), with the dialog and control values it
  // proposes, asked with the schema-file form's class and form name, the
  // context's "Ctx-DynDlg-Server" and the PDM nodes the context knows. A
  // failed server call is thrown; an answer without a form for the key
  // fails ("KDNHtUtil::GetValue"). The retrieved flag tells whether the
  // form came from the server. ("pSchemaFormFromSchemaFile != NULL",
  // "usDialogKey.GetLengthInChar() > 0", "ppRetrievedSchemaForm != NULL",
  // "*ppRetrievedSchemaForm == NULL", "pbRetrievedFromServer != NULL", the
  // two value pointers, "pspIPdmUpdCtx != NULL"; a null context:
  // "spIPdmUpdCtx")
  static HRESULT GetDynDlgRetrievedFromPdmInformation(
      KDNSchemaForm* pSchemaFormFromSchemaFile, const CATUnicodeString& usDialogKey,
      KDNSchemaForm** ppRetrievedSchemaForm, unsigned char* pbRetrievedFromServer,
      KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObjFromServer,
      KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObjFromServer, KDNIPdmUpdCtx_var* pspIPdmUpdCtx);

 private:
  // The PDM nodes the update context knows for the server's dialog method:
  // the corresponding PDM object; in a duplication its source part (when it
  // is a part) and source file; in an update or a duplication the BOM parts
  // (every part loaded in the session with the BOM part structure, else the
  // parts of the duplication). Entries are added, never removed; a failed
  // store is traced.
  static HRESULT TransferServerDialogMethodInformation(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                       CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt,
                                                       CATHashTabKDNHashTableCatBaseUnknownListValue* pPdmNodeListHt);
  friend class KDNUserInterfaceUtilServerDialogsTestAccess;

  // ---- dialog attribute values (KDNUserInterfaceUtilAttrValues.cpp) ----
 public:
  // The names and values of the form's fields, appended to the two lists in
  // form order after the fields were read from their widgets (display-only
  // fields only with bWithDisplayOnly): one value container for each single
  // value (marked boolean when the field's data source is a boolean value
  // set), value set and name-value list, each with the field's embedded
  // attribute; object fields are left out of both lists. The containers are
  // the caller's to delete, also after a failure. *pbValuesValid: whether
  // every required field is filled; *pusFirstInvalid: the label of the
  // first that is not, when still empty; *pDialogElements: the fields read
  // (each optional). ("pFormAttrListCont != NULL", "pAttrNameList != NULL",
  // "pAttrValueList != NULL")
  static HRESULT GetAllDialogContainerAttributes(const KDNFormAttrListCont* pFormAttrListCont,
                                                 CATListValCATUnicodeString* pAttrNameList,
                                                 CATListPtrKDNAttributeValuesContainer* pAttrValueList,
                                                 unsigned char* pbValuesValid,
                                                 CATListPtrKDNDialogElementContainer* pDialogElements,
                                                 CATUnicodeString* pusFirstInvalid, unsigned char bWithDisplayOnly);
  // A new information node (into *pspIInfoNode) holding the values of the
  // fields that are not "output": a single value as a string attribute, a
  // value set as a list attribute, both named after the field; name-value
  // lists and object fields are not kept. The node is handed out only when
  // every value was set.
  static HRESULT CopyDialogAttributesToInfoNode(const CATListPtrKDNDialogElementContainer& DlgAttrs,
                                                KDNIInfoNode_var* pspIInfoNode);
  // Puts the node's values back into the fields of mode "update" (single
  // values and value sets) and their widgets: editors, combos and single
  // check boxes by the field itself, the other kinds by the form writer of
  // their kind. A field whose attribute the node lacks keeps its value. The
  // first failing write ends the copy.
  static HRESULT CopyInfoNodeAttibutesToDialog(const KDNIInfoNode_var& spIInfoNode,
                                               CATListPtrKDNDialogElementContainer* pDlgAttrs);
  // Fills the field from the PDM node's attribute of its name, or from the
  // attribute inside the node's embedded object when the field names one;
  // the widget is not touched. With bCheckIfAttrIsDefined an attribute the
  // node does not define leaves the field unchanged (success). Object fields
  // are a plain failure.
  static HRESULT GetAttributeValueFromPdmNode(KDNDialogElementContainer* pDialogElementContainer,
                                              const KDNIPdmNode_var& spIPdmNode,
                                              const unsigned char& bCheckIfAttrIsDefined);

  // ==== attribute presets (KDNUserInterfaceUtilPresets.cpp) ====
 public:
  // Selects the corresponding-part combo entry of the action: with a
  // corresponding-part data source in the context, the position of its first
  // value with that action and action data (-1 when none has them; an empty
  // action fails); otherwise the dialog's create or query entry, its
  // customer-action entry for the session's customer action, or its default
  // entry. The position is recorded in the dialog and selected (with
  // notification) only when it differs from the recorded one or bForce is
  // set; then *pbSelectionChanged is TRUE. A dialog without that combo box is
  // left alone (success). ("pAttrsDialog != NULL", the context not null)
  static HRESULT SetCorrespondingPart(const CATUnicodeString& usAction, const CATUnicodeString& usActionData,
                                      KDNAttrsDialog* pAttrsDialog, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                      unsigned char* pbSelectionChanged, unsigned char bForce);
  // Unless the server's control values hold "ActionFromServer", selects the
  // entry of the schema's corresponding-part rule for the node's CATIA file
  // type (the empty rule for an undefined type); a failing selection is only
  // traced. Without a node nothing happens. ("pSyncToPdmAttrsDialog != NULL")
  static HRESULT SetCorrespondingPartIfConfigured(KDNCatiaNodeForSync* pCatiaNodeForSync,
                                                  KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog,
                                                  const KDNINodeAttributes_var& spIControlValues,
                                                  const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // Presets the value of the first field of the form named usAttrName (case
  // counts), also in its widget; the preset is its previous value too. A
  // field that holds no single value, or no field of that name: E_FAIL.
  // ("pFormAttrListCont != NULL")
  static HRESULT SetAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue,
                                   KDNFormAttrListCont* pFormAttrListCont);

  // ==== dialog information of an update (KDNUserInterfaceUtilServerDialogs.cpp) ====
 public:
  // Asks the schema's dynamic-dialog server method for the dialogs of the
  // input table, telling it what the update context knows of the CATIA node:
  // "Dlg-MainFileType", the CAD-link lists "Dlg-CadLink-LinkTypes",
  // "Dlg-CadLink-PdmFileClasses" and "Dlg-CadLink-PdmFileKeys" without the
  // links whose file has no PDM object (key "-"; the three lists must be
  // parallel), the CAD attributes and "Ctx-DynDlg-Server", with the PDM nodes
  // of TransferServerDialogMethodInformation. The answer's forms and values
  // go into the two output tables (GetDialogInfoFromServer); the context's
  // "Dlg-ServerCallback" becomes the dialog information context.
  // ("pspIPdmUpdCtx != NULL", "pDialogOutputLayoutInfoHt != NULL",
  // "pDialogOutputAttrValInfoHt != NULL")
  static HRESULT RetrieveUpdDlgInfo(const CATHashTabKDNHashTableNvSetValue& DialogInputInfoHt,
                                    KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                    CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt,
                                    CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pDialogOutputAttrValInfoHt);
};

#endif
