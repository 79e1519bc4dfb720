#ifndef KDNPdmPropertiesMainFrame_h
#define KDNPdmPropertiesMainFrame_h
// The content of every view that shows or edits the PDM properties of a
// node: up to five property frames (KDNPdmPropertiesFrame) side by side in
// one row, one per PDM item of the node:
// - for a tree node of a PDM window (the selected-node Build): the PDM object
//   (column 0) and, reached through a relation, the PDM relation (column 1);
// - for a selected CATIA product (the part-structure Build): the part
//   relation (column 0), with the BOM part structure the part object
//   (column 1), and the file object (column 2 with the BOM part structure,
//   else 1); a missing node is a titled placeholder.
// The main frame relays OK, Apply and Cancel to its frames in the order PDM
// object, PDM relation, part relation, part object, file object, stopping at
// the first failure, and then shows the information list once. A frame that
// reports its work done after a relay is ended here, its pointer cleared.
//
// Callers (the PDM properties dialog, the property editors) build it once
// and then only relay. The frames are children of the main frame and end
// with it. Texts: the catalogue "KDNPdmPropertiesMainFrame".
//
// Main (dialog) thread only.

#include "CATDlgFrame.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"

class KDNPdmPropertiesFrame;

class KDNPdmPropertiesMainFrame : public CATDlgFrame {
  CATDeclareClass;

 public:
  explicit KDNPdmPropertiesMainFrame(CATDialog* iParent);

  // "KDNPdmPropertiesMainFrame" at level 0 and below, the toolkit's chain
  // one level lower above.
  virtual CATString GetResourceFilename(int iLevel = 0) const;

  // The frames of a tree node: update mode (the forms "UpdateItem" and the
  // update-item request, else "Properties"), the attribute names that alone
  // stay editable and the action word, both for the PDM object frame only,
  // and without-relation (no PDM relation frame).
  HRESULT Build(const unsigned char& iUpdateItem, const KDNIRepNode_var& iRepNode,
                const CATListValCATUnicodeString& iAttrNames, const CATUnicodeString& iAction,
                const unsigned char& iWithoutRelation);
  // The frames of a selected product; each node pointer may be null.
  virtual HRESULT Build(const unsigned char& iUpdateItem, CATIProduct_var* ipProduct, KDNIPdmRelNode_var* ipPartRelNode,
                        KDNIPdmObjNode_var* ipPartObjNode, KDNIPdmObjNode_var* ipFileObjNode);

  // The relay. OK: from-query-list and the continue flag (false when the
  // entered values were refused) go to the PDM object frame; every frame is
  // kept.
  virtual HRESULT OK(const unsigned char& iFromQueryList, unsigned char* opContinue);
  HRESULT Apply();
  using CATDlgFrame::Cancel;
  HRESULT Cancel();

  // The frames, null when not built (or ended).
  KDNPdmPropertiesFrame* GetPdmObjFrame() const { return m_pPdmObjFrame; }
  KDNPdmPropertiesFrame* GetPdmRelFrame() const { return m_pPdmRelFrame; }
  KDNPdmPropertiesFrame* GetPartRelFrame() const { return m_pPartRelFrame; }
  KDNPdmPropertiesFrame* GetPartObjFrame() const { return m_pPartObjFrame; }
  KDNPdmPropertiesFrame* GetFileObjFrame() const { return m_pFileObjFrame; }

 protected:
  ~KDNPdmPropertiesMainFrame() override;

  // For a variant that builds frames of its own: the part relation's and the
  // part's frame, which Apply and Cancel relay to (children of this frame).
  void SetPartRelFrame(KDNPdmPropertiesFrame* pFrame) { m_pPartRelFrame = pFrame; }
  void SetPartObjFrame(KDNPdmPropertiesFrame* pFrame) { m_pPartObjFrame = pFrame; }

 private:
  enum Operation { RelayOK, RelayApply, RelayCancel };
  HRESULT Relay(Operation iOperation, unsigned char iFromQueryList, unsigned char* opContinue);
  KDNPdmPropertiesFrame* NewFrame(int iColumn);

  KDNPdmPropertiesFrame* m_pPdmObjFrame;
  KDNPdmPropertiesFrame* m_pPdmRelFrame;
  KDNPdmPropertiesFrame* m_pPartRelFrame;
  KDNPdmPropertiesFrame* m_pPartObjFrame;
  KDNPdmPropertiesFrame* m_pFileObjFrame;
};

#endif
