#ifndef KDNPdmPropertiesFrame_h
#define KDNPdmPropertiesFrame_h
// The PDM attributes of one PDM node (an object or a relation) as a schema
// form inside a dialog frame. Three modes, fixed by Build:
// - properties: the class's form "Properties", filled from the node; OK and
//   Apply do nothing;
// - update item: the form "UpdateItem"; OK and Apply send the changed
//   values to the PDM server ("updateItem") and apply its answer to the
//   session's PDM graph and windows;
// - revise before update (update item with the mode "ReviseBeforeUpdate"):
//   the revision field proposes the next revision and the item is revised
//   before its attributes are sent.
// Without a node the frame shows a titled placeholder instead of a form.
//
// The owner (KDNPdmPropertiesMainFrame) makes the frame, calls one Build
// once and then OK, Apply or Cancel. The frame never ends itself: where an
// OK's update is finished and the frame was not asked to stay (iKeepFrame
// false), it reports that it is done (IsDone) and its owner ends it; Apply
// always keeps the frame.
//
// OK and Apply never fail: what the user must know is shown by the update
// itself (messages, the information list); OK's caller learns through
// *opValuesAccepted that the entered values were refused. Texts come from
// the catalogue "KDNPdmPropertiesFrame".
//
// Main (dialog) thread only.

#include "CATDlgFrame.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"

class CATIDOMDocument_var;
class KDNFormAttrListCont;

// What the revise and the preparation of an identifying change hand on to
// the renaming of the CATIA files after the request
// (KDNPdmPropertiesFrameUpdate.cpp).
struct KDNPdmPropertiesIdChange;

class KDNPdmPropertiesFrame : public CATDlgFrame {
  CATDeclareClass;

 public:
  explicit KDNPdmPropertiesFrame(CATDialog* iParent);

  // "KDNPdmPropertiesFrame" at level 0 and below, the toolkit's chain one
  // level lower above.
  virtual CATString GetResourceFilename(int iLevel = 0) const;

  // ---- building (KDNPdmPropertiesFrame.cpp) ----
  // For a tree node of a PDM window: its PDM node and the first CATIA
  // product showing it; a null tree node gives the placeholder of kind 0.
  HRESULT Build(const unsigned char& iUpdateItem, const KDNIRepNode_var& iRepNode,
                const CATListValCATUnicodeString& iEditableAttrNames, const CATUnicodeString& iMode);
  // For the part object or the file object of a selected product.
  HRESULT Build(const unsigned char& iUpdateItem, KDNIPdmObjNode_var* ipPdmObjNode, CATIProduct_var* ipProduct,
                const int& iMissingNodeKind);
  // For the part relation of a selected product.
  HRESULT Build(const unsigned char& iUpdateItem, KDNIPdmRelNode_var* ipPdmRelNode, CATIProduct_var* ipProduct,
                const int& iMissingNodeKind);
  // The common form. iMissingNodeKind chooses the placeholder's title when
  // there is no node: 0 no PDM object, 1 no part relation, 2 no part object,
  // 3 no file object (anything else: assertion "FALSE").
  HRESULT Build(const unsigned char& iUpdateItem, KDNIPdmNode_var* ipPdmNode, CATIProduct_var* ipProduct,
                const int& iMissingNodeKind, const CATListValCATUnicodeString& iEditableAttrNames,
                const CATUnicodeString& iMode);
  // The schema form of the mode, filled from the node, its values kept as
  // the originals; in revise mode the next revision proposed. A class
  // without the form is a plain failure.
  HRESULT CreatePropertyList(const KDNIPdmNode_var& iPdmNode, const CATListValCATUnicodeString& iEditableAttrNames,
                             const CATUnicodeString& iMode);

  // ---- the owner's relay (KDNPdmPropertiesFrame.cpp) ----
  virtual HRESULT OK(const unsigned char& iRefreshQueryList, unsigned char* opValuesAccepted,
                     const unsigned char& iKeepFrame);
  HRESULT Apply();
  using CATDlgFrame::Cancel;
  HRESULT Cancel();

  // ---- the update (KDNPdmPropertiesFrameUpdate.cpp) ----
  // iOkPressed: called by OK (else by Apply); iRefreshQueryList: the open
  // query dialog's result list follows the update; *opValuesAccepted
  // (optional) becomes false when the entered values fail their checks;
  // iKeepFrame false: the frame is done once the update went through.
  HRESULT PerformUpdateItem(const unsigned char& iOkPressed, const unsigned char& iRefreshQueryList,
                            unsigned char* opValuesAccepted, const unsigned char& iKeepFrame);

  // Whether the frame's work is finished and its owner should end it.
  unsigned char IsDone() const { return m_bDone ? 1 : 0; }

  // What the frame shows (for its owner and tests).
  KDNFormAttrListCont* GetFormAttrListCont() const { return m_pFormAttrListCont; }
  CATDlgFrame* GetMainFrame() const { return m_pMainFrame; }
  KDNIPdmNode_var GetPdmNode() const { return m_spIPdmNode; }
  KDNIRepNode_var GetRepNode() const { return m_spIRepNode; }
  unsigned char GetUpdateItem() const { return m_bUpdateItem ? 1 : 0; }
  const CATUnicodeString& GetMode() const { return m_usMode; }

 protected:
  ~KDNPdmPropertiesFrame() override;

 private:
  // OK and Apply: the update in update-item mode, its failure shown.
  void RunUpdate(const unsigned char& iOkPressed, const unsigned char& iRefreshQueryList,
                 unsigned char* opValuesAccepted, const unsigned char& iKeepFrame);
  // Sends the request and applies the answer (KDNPdmPropertiesFrameUpdate.cpp).
  HRESULT SendUpdateItemRequest(const unsigned char& iRefreshQueryList, const unsigned char& iKeepFrame,
                                KDNPdmPropertiesIdChange* pChange, bool* pbEnded);
  HRESULT ApplyUpdateItemAnswer(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                const unsigned char& iRefreshQueryList, KDNPdmPropertiesIdChange* pChange);
  HRESULT RenameDrawingFile(const CATListValCATBaseUnknown_var& CatiaFileNodes);
  HRESULT ReviseBeforeUpdate(const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
                             const CATListValCATUnicodeString& ChangedNonIdAttrs, KDNPdmPropertiesIdChange* pChange);
  // The session's documents of the object made ready for a change of its
  // identifying attributes (a CATIA drawing needs nothing); a refusal is
  // shown and nothing is sent.
  HRESULT PrepareIdentifyingChange(const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
                                   const CATListValCATUnicodeString& ChangedIdentifyingAttributes2D,
                                   unsigned char bIdentifyingChange, KDNPdmPropertiesIdChange* pChange);
  HRESULT CloseUpdate();

  CATDlgFrame* m_pMainFrame;
  KDNFormAttrListCont* m_pFormAttrListCont;
  KDNIRepNode_var m_spIRepNode;
  // The window-less container of a tree node the frame made for itself,
  // cleaned up with the frame (its nodes and it hold each other).
  KDNIRepNodeCont_var m_spIOwnRepNodeCont;
  KDNIPdmNode_var m_spIPdmNode;
  CATIProduct_var m_spIProduct;
  bool m_bUpdateItem;
  CATUnicodeString m_usMode;
  bool m_bDone;
};

#endif
