#ifndef KDNMultishapeCmd_h
#define KDNMultishapeCmd_h
// The multishape command: gives one occurrence of a CATPart its own shape, a
// file of its own, inside a context product.
//
// First half (Execute, from the product context menu): the occurrence is
// the one product selected in a CATIA window (its context the product the
// session's "MultishapeDefaultContextDistance" levels above it, else the
// top product), or the lower of two selected products on one path (the
// upper is the context). The structure is checked (BOM part structure and
// multishape used by the session, an editable context that is no multishape
// node, the structure below the context as loaded, a CATPart occurrence not
// yet a multishape, at most "MultishapeMaxLevels" levels); the path becomes
// path records and the multishape dialog opens with them. A refusal is a
// user message and nothing has changed (documents on the path with unsaved
// changes are saved into the exchange folder by the check).
//
// Second half (ContinueCreateMultishape, called by the multishape dialogs
// on an object of their own, made with the flag FALSE and never activated):
// new part numbers from the server ("ProcessMultishape" "GetNewPartNumbers"),
// new documents in the exchange folder for the occurrence and for every
// element of the path that is not yet a multishape node of the context, the
// path replaced in the product structure top-down, the multishape
// information sent ("SetMultishapeInfo"), update PDM of the new structure
// and the server's multishape information written back into the products.
// Each step that fails ends the run and undoes nothing: the steps done are
// listed in the information list, and the result is the step's user message
// or, for a plain failure or an internal error, the message naming the step
// that failed ("KDNMultishapeCmd.StepFailed"); the dialogs show it.
//
// Main thread only.

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNMultishapePathInfo.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"

class CATHashTabKDNHashTableCatBaseUnknownValue;

class KDNMultishapeCmd : public KDNCmd {
 public:
  // Made by its header: asks CATIA to activate it.
  KDNMultishapeCmd();
  // bRunAsCommand TRUE: the command asks CATIA to be activated (the dialogs
  // pass FALSE).
  explicit KDNMultishapeCmd(const unsigned char& bRunAsCommand);
  ~KDNMultishapeCmd() override;

  HRESULT Execute() override;

  // The second half: spIProductOnRoot the context product, the path records
  // (root first; their new sides and replaced marks are written), the file
  // the user chose (may be null or empty), whether it is an existing
  // multishape of the part (read only with a file), and the attribute text
  // "name=value,..." for the new occurrence (may be null: none is sent).
  HRESULT ContinueCreateMultishape(const CATIProduct_var& spIProductOnRoot,
                                   CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                   const CATUnicodeString* pusMultishapeFilePath,
                                   const unsigned char* pbUseExistingMultishape,
                                   const CATUnicodeString* pusAttrsForCreate);

  // ---- the first half (KDNMultishapeCmd.cpp) ----
  // The context root, the selected leaf node and the path between them (top
  // first). No usable selection: a plain failure.
  HRESULT GetSelectedAndContextRootPsnNodes(CATIProduct_var* pspIProductOnContextRootNode,
                                            CATIProduct_var* pspIProductOnSelectedNode,
                                            CATListValCATBaseUnknown_var* pPathToRootPsnNodes);
  // Whether one product lies above the other; then the upper and lower one
  // (each output may be null) and the path from the upper down.
  HRESULT NodesAreOnSamePathToRoot(const CATIProduct_var& spIProduct1, const CATIProduct_var& spIProduct2,
                                   unsigned char* pbOnSamePath, CATIProduct_var* pspIProductOnTopNode,
                                   CATIProduct_var* pspIProductOnBottomNode,
                                   CATListValCATBaseUnknown_var* pPathToRootPsnNodes);
  // The checks before anything changes; a refusal is a user message.
  HRESULT CheckStructure(const CATIProduct_var& spIProductOnRootNode,
                         const CATIProduct_var& spIProductOnSelectedLeafNode, int iNumberOfLevels);
  HRESULT CheckForModifiedStructure(const CATIProduct_var& spIProductOnRootNode,
                                    const CATIProduct_var& spIProductOnSelectedLeafNode);
  // One record per path node; a node whose original side cannot be filled
  // fails.
  HRESULT GetPathToOccurrenceInfoList(const CATListValCATBaseUnknown_var& PsnNodePathToOccurrence,
                                      CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence);

 private:
  // ---- new occurrence files (KDNMultishapeCmdCreate.cpp) ----
  HRESULT CreateNewOccurrenceFiles(const CATIProduct_var& spIProductOnRoot,
                                   CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                   const CATUnicodeString* pusMultishapeFilePath,
                                   const unsigned char* pbUseExistingMultishape,
                                   const CATUnicodeString* pusAttrsForCreate);
  static HRESULT GetRequestXmlTag(const KDNMultishapePathInfo& PathInfo, const CATUnicodeString& usXmlTagName,
                                  CATUnicodeString* pusXmlTag, const CATUnicodeString* pusAttrsForCreate);
  static HRESULT MultishapePathInfosToInfoNodes(CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                                CATListValCATBaseUnknown_var* pInfoNodePathToOccurrence);
  static HRESULT GetUpdatedContextNodes(const CATUnicodeString& usContextNodePartNumber,
                                        const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnAssemblyNode,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnCatProductNode);

  // ---- replacement in the product structure (KDNMultishapeCmdReplace.cpp) ----
  HRESULT ReplacePathToRoot(CATListValKDNMultishapePathInfo& MultishapePathToOccurrence,
                            CATIProduct_var* pspIProductOnNewParentWithOccurrence);
  HRESULT ReplaceChildInParent(const KDNMultishapePathInfo& ParentPathInfo, unsigned char bUseNewDocument,
                               const KDNMultishapePathInfo& PathInfo, CATIProduct_var* pspIProductOnParent);
  static HRESULT GetDocumentPsnNode(const KDNMultishapePathInfo& PathInfo, unsigned char bNewDocument,
                                    CATIProduct_var* pspIProductOfOriginalDocument);
  static HRESULT GetChildInstance(const CATIProduct_var& spIProductOnParent, const KDNMultishapePathInfo& PathInfo,
                                  CATIProduct_var* pspIProductOnChildInstance);
  static HRESULT GetDirectChildInstanceToPdmRelInfo(const KDNIPsnNode_var& spIPsnNodeOnParent,
                                                    CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceToPdmRelHt);
  static HRESULT SetDirectChildInstanceToPdmRelInfo(CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceToPdmRelHt,
                                                    const KDNIPsnNode_var* pspIPsnNodeOnParent);
  static HRESULT SetOrigInfoToNewlyReplacedNode(const KDNMultishapePathInfo& PathInfo,
                                                CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceToPdmRelHt,
                                                const CATIProduct_var* pspIProductOnInstance);
  static HRESULT GetPsnPathInstanceToOccurrence(const CATIProduct_var& spIProductOnNewRootWithOccurrence,
                                                const CATListValKDNMultishapePathInfo& MultishapePathToOccurrence,
                                                CATListValCATBaseUnknown_var* pReplacedPsnNodePathToOccurrence);

  // ---- the second half's steps (KDNMultishapeCmdContinue.cpp) ----
  // The run of ContinueCreateMultishape: each step done is appended to
  // *pStepsDone, the step running is in *ppcCurrentStep (the keys of their
  // texts).
  HRESULT RunSecondHalf(const CATIProduct_var& spIProductOnRoot,
                        CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                        const CATUnicodeString* pusMultishapeFilePath, const unsigned char* pbUseExistingMultishape,
                        const CATUnicodeString* pusAttrsForCreate, CATListValCATUnicodeString* pStepsDone,
                        const char** ppcCurrentStep);
};

#endif
