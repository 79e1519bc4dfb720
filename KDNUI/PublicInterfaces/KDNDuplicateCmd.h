#ifndef KDNDuplicateCmd_h
#define KDNDuplicateCmd_h
// The duplicate command: a CATIA document loaded from PDM (a CATPart, a
// CATProduct without its children or a CATDrawing; or a whole structure) is
// prepared to be saved as a new PDM object. The command sends nothing
// itself: it finds what is to be duplicated, checks it, records the source
// of the duplicate in its PDM-update context and hands over to the update
// manager (single node, drawing), to a dialog (structure), or first to the
// cycle over the 3D documents a drawing shows (each duplicated on its own,
// the drawing last).
//
// Made by class name ("KDNDuplicateCmd") from the headers of the product
// tree's and the PDM window's context menus and the model workbench (their
// argument is a KDNDuplicateArgument), from the query dialog (its creation
// record: the row's tree node) and by the command itself for the next
// document of the drawing cycle. The context is made before the command asks
// for its activation: no context, no command. Main thread only.

#include "CATIProduct.h"
#include "KDNCmd.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"

class CATDocument;
class KDNIDrawing_var;

enum KDNDuplicateType : int { KDN_DUPLICATE_TYPE_SINGLE_NODE = 0, KDN_DUPLICATE_TYPE_STRUCTURE = 1 };

// What a header hands over (owned by the header; the command copies it).
struct KDNDuplicateArgument {
  int DuplicateType;
  unsigned char DuplicateDelete;
  unsigned char DuplicateSupersede;
  unsigned char UseCurrentWindow;
};

class KDNDuplicateCmd : public KDNCmd {
 public:
  // The options of pArgument (null: single node, nothing else); the given
  // context (null: a new one, marked as in the duplicate process), node and
  // product (either may be null). Asks for its activation only when it has
  // a context; IsReady tells.
  KDNDuplicateCmd(const KDNDuplicateArgument* pArgument, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                  const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProduct);
  ~KDNDuplicateCmd() override;
  KDNDuplicateCmd(const KDNDuplicateCmd&) = delete;
  KDNDuplicateCmd& operator=(const KDNDuplicateCmd&) = delete;

  HRESULT Execute() override;
  bool IsReady() const { return !!m_spIPdmUpdCtx; }

 protected:
  unsigned char CheckCachedCatiaAttributes() override;

 private:
  friend class KDNDuplicateCmdTestAccess;
  // ---- selection and checks (KDNDuplicateCmd.cpp) ----
  // The run of Execute; *pbReturned tells a failure that is the command's
  // own result from one that Execute shows.
  HRESULT RunDuplicate(bool* pbReturned);
  // The product to duplicate (may stay null) and, without one, the document
  // (a drawing; may stay null).
  HRESULT GetSelectedCatiaDocument(CATIProduct_var* pspIProduct, CATDocument** ppDocument);
  // The PDM part and file objects of the product, else of the document.
  HRESULT GetPdmNodesFromCatiaDocuments(const CATIProduct_var& spIProduct, CATDocument* pDocument,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnFile);
  // The structure below the product: the product-node list dialog with the
  // command's context, or the duplicate-structure dialog when the schema
  // asks for it.
  HRESULT DuplicateStructure(const CATIProduct_var& spIProduct);
  // BOM mode, duplicate and delete: a node PDM still lets edit cannot go.
  static HRESULT CheckDeletable(const KDNIPdmNode_var& spIPdmNode);

  // ---- the hand-over to the update manager (KDNDuplicateCmdUpdate.cpp) ----
  HRESULT DuplicateSinglePsnNode(const CATIProduct_var& spIProduct, const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                 const KDNIPdmObjNode_var& spIPdmObjNodeOnFile, unsigned char bDelete,
                                 unsigned char bSupersede);
  HRESULT DuplicateDrawing(CATDocument* pDrawing, unsigned char bDelete, unsigned char bSupersede);
  HRESULT StartUpdate(const CATIProduct_var& spIProductOnRoot, unsigned char bSingleNode);

  // ---- the drawing cycle (KDNDuplicateCmdDrawing.cpp) ----
  // With *pbRestart the cycle starts: *pspIProductNext is the first linked
  // document's root product, which the next command duplicates.
  HRESULT CheckForDupDrwLinked3DFiles(CATDocument* pDrawing, unsigned char* pbRestart,
                                      CATIProduct_var* pspIProductNext);
  HRESULT GetRelatedPartsFromPdm(CATDocument* pDrawing, const CATListValCATBaseUnknown_var& LinkedProducts);
  static HRESULT SetOriginatedFrom(const KDNIPdmNode_var& spIPdmNodeOnFile, const CATListValCATBaseUnknown_var& Parts,
                                   const CATIProduct_var* pspIProduct);
  static HRESULT SetOriginatedFrom(const KDNIPdmNode_var& spIPdmNodeOnFile, const CATListValCATBaseUnknown_var& Parts,
                                   const KDNIDrawing_var* pspIDrawing);

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  int m_DuplicateType = KDN_DUPLICATE_TYPE_SINGLE_NODE;
  unsigned char m_bDuplicateDelete = FALSE;
  unsigned char m_bDuplicateSupersede = FALSE;
  unsigned char m_bUseCurrentWindow = FALSE;
  KDNIRepNode_var m_spIRepNode;
  CATIProduct_var m_spIProduct;
};

#endif
