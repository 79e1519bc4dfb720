// The PDM properties main frame: its property frames built for a tree node
// or a selected product, and the relay of OK, Apply and Cancel.

#include "KDNPdmPropertiesMainFrame.h"

#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmPropertiesFrame.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lays out up to five property frames side by side and passes the dialog's OK, Apply and Cancel on
// to them. One Build fills the object and relation frames for a tree node, the other the relation,
// part and file frames for a selected product. A frame that was not built stays NULL, and Relay
// depends on that to skip it. Relay also ends frames that report their work done and clears their
// members.
CATImplementClass(KDNPdmPropertiesMainFrame, Implementation, CATDlgFrame, CATNull);

KDNPdmPropertiesMainFrame::KDNPdmPropertiesMainFrame(CATDialog* iParent)
    : CATDlgFrame(iParent, "KDNPdmPropertiesMainFrame", CATDlgGridLayout),
      m_pPdmObjFrame(NULL),
      m_pPdmRelFrame(NULL),
      m_pPartRelFrame(NULL),
      m_pPartObjFrame(NULL),
      m_pFileObjFrame(NULL) {}

// The frames are children of this dialog object, created with it as parent, so the pointers are
// only cleared and nothing is deleted here.
KDNPdmPropertiesMainFrame::~KDNPdmPropertiesMainFrame() {
  m_pPdmObjFrame = NULL;
  m_pPdmRelFrame = NULL;
  m_pPartRelFrame = NULL;
  m_pPartObjFrame = NULL;
  m_pFileObjFrame = NULL;
}

// Level 0 gives this class's own resource file, level 1 gives CATDialog, and from level 2 on the
// name is empty.
CATString KDNPdmPropertiesMainFrame::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNPdmPropertiesMainFrame";
  return iLevel == 1 ? "CATDialog" : "";
}

// Puts the frame in row 0 of the given column, one cell in size and attached on four sides. Two
// frames must therefore not get the same column.
KDNPdmPropertiesFrame* KDNPdmPropertiesMainFrame::NewFrame(int iColumn) {
  KDNPdmPropertiesFrame* pFrame = new KDNPdmPropertiesFrame(this);
  pFrame->SetGridConstraints(0, iColumn, 1, 1, CATGRID_4SIDES);
  return pFrame;
}

// The selected node can stand for an object, a relation or both. The object's frame takes column 0
// and the relation's column 1, even when there is no object.
HRESULT KDNPdmPropertiesMainFrame::Build(const unsigned char& iUpdateItem, const KDNIRepNode_var& iRepNode,
                                         const CATListValCATUnicodeString& iAttrNames,
                                         const CATUnicodeString& iAction, const unsigned char& iWithoutRelation) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesMainFrame::Build");
  KDNIRepNode_var spIRepNodeOnObject, spIRepNodeOnRelation;
  HRESULT hr = KDNRepTreeUtil::GetActualRepNodesFromSelectedNode(iRepNode, &spIRepNodeOnObject,
                                                                  &spIRepNodeOnRelation, TRUE);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetActualRepNodesFromSelectedNode");
  if (!!spIRepNodeOnObject) {
    m_pPdmObjFrame = NewFrame(0);
    hr = m_pPdmObjFrame->Build(iUpdateItem, spIRepNodeOnObject, iAttrNames, iAction);
    KDN_CHECK_HR(hr, "m_pPdmObjFrame->Build");
  }
  if (!spIRepNodeOnRelation || iWithoutRelation) KDN_RETURN_OK;
  m_pPdmRelFrame = NewFrame(1);
  // The attribute names and the action concern the object alone, so the relation's frame gets
  // empty ones.
  hr = m_pPdmRelFrame->Build(iUpdateItem, spIRepNodeOnRelation, CATListValCATUnicodeString(), CATUnicodeString());
  KDN_CHECK_HR(hr, "m_pPdmRelFrame->Build");
  KDN_RETURN_OK;
}

// With the BOM part structure the columns are relation 0, part 1 and file 2. Without it there is
// no part frame and the file moves to column 1.
HRESULT KDNPdmPropertiesMainFrame::Build(const unsigned char& iUpdateItem, CATIProduct_var* ipProduct,
                                         KDNIPdmRelNode_var* ipPartRelNode, KDNIPdmObjNode_var* ipPartObjNode,
                                         KDNIPdmObjNode_var* ipFileObjNode) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesMainFrame::Build");
  const bool bBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure() != 0;
  m_pPartRelFrame = NewFrame(0);
  KDN_CHECK_ASSERT(m_pPartRelFrame != NULL);
  HRESULT hr = m_pPartRelFrame->Build(iUpdateItem, ipPartRelNode, ipProduct, 1);
  KDN_CHECK_HR(hr, "m_pPartRelFrame->Build");
  if (bBomPartStructure) {
    m_pPartObjFrame = NewFrame(1);
    KDN_CHECK_ASSERT(m_pPartObjFrame != NULL);
    hr = m_pPartObjFrame->Build(iUpdateItem, ipPartObjNode, ipProduct, 2);
    KDN_CHECK_HR(hr, "m_pPartObjFrame->Build");
  }
  m_pFileObjFrame = NewFrame(bBomPartStructure ? 2 : 1);
  KDN_CHECK_ASSERT(m_pFileObjFrame != NULL);
  // The last argument follows the kind of frame, not its column: it is 3 here even when the file
  // sits in column 1.
  hr = m_pFileObjFrame->Build(iUpdateItem, ipFileObjNode, ipProduct, 3);
  KDN_CHECK_HR(hr, "m_pFileObjFrame->Build");
  KDN_RETURN_OK;
}

HRESULT KDNPdmPropertiesMainFrame::OK(const unsigned char& iFromQueryList, unsigned char* opContinue) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesMainFrame::OK");
  return Relay(RelayOK, iFromQueryList, opContinue);
}

HRESULT KDNPdmPropertiesMainFrame::Apply() {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesMainFrame::Apply");
  return Relay(RelayApply, FALSE, NULL);
}

HRESULT KDNPdmPropertiesMainFrame::Cancel() {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesMainFrame::Cancel");
  return Relay(RelayCancel, FALSE, NULL);
}

// Serves the frames in the order of the array, and the first failing call ends the relay, so
// frames before it have already acted. Refused values are no failure: the remaining frames still
// get their OK.
HRESULT KDNPdmPropertiesMainFrame::Relay(Operation iOperation, unsigned char iFromQueryList,
                                         unsigned char* opContinue) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesMainFrame::Relay");
  // Addresses of the members, not copies of the pointers, so that a finished frame can be set to
  // NULL in the object itself.
  KDNPdmPropertiesFrame** Frames[] = {&m_pPdmObjFrame, &m_pPdmRelFrame, &m_pPartRelFrame, &m_pPartObjFrame,
                                      &m_pFileObjFrame};
  const unsigned char bKeepFrame = TRUE;
  for (KDNPdmPropertiesFrame** ppFrame : Frames) {
    KDNPdmPropertiesFrame* pFrame = *ppFrame;
    if (!pFrame) continue;
    HRESULT hr = S_OK;
    if (iOperation == RelayApply) {
      hr = pFrame->Apply();
      KDN_CHECK_HR(hr, "pFrame->Apply");
    } else if (iOperation == RelayCancel) {
      hr = pFrame->Cancel();
      KDN_CHECK_HR(hr, "pFrame->Cancel");
    } else if (ppFrame == &m_pPdmObjFrame) {
      // Gets opContinue directly. This frame stands first in the array, so what it writes cannot
      // cover up a refusal by a later frame.
      hr = pFrame->OK(iFromQueryList, opContinue, bKeepFrame);
      KDN_CHECK_HR(hr, "pFrame->OK");
    } else {
      // Values refused in any frame keep the dialog open, as in the object's.
      unsigned char bAccepted = TRUE;
      hr = pFrame->OK(FALSE, &bAccepted, bKeepFrame);
      KDN_CHECK_HR(hr, "pFrame->OK");
      // Only ever lowers the answer: if the relation refuses and the file then accepts, the result
      // stays FALSE.
      if (opContinue && !bAccepted) *opContinue = FALSE;
    }
    // A frame whose work is done is ended here, never by itself.
    if (pFrame->IsDone()) {
      *ppFrame = NULL;
      // The member is cleared first, so the next OK, Apply or Cancel passes over a frame that is
      // waiting to be destroyed.
      pFrame->RequestDelayedDestruction();
    }
  }
  // Shown once after the loop, so the messages of several frames come up together.
  const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
