// The late type "KDNRepNodeCont" and its factory; the container's
// construction (id, registration with the session's PDM node container) and
// destruction, its window and its switches.

#include "KDNRepNodeCont.h"

#include <new>

#include "CATFrmNavigGraphicWindow.h"
#include "KDNDebugUtil.h"
#include "KDNECreateInstanceOnRepNodeCont.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIRepNode.h"

// Defines the late type KDNRepNodeCont and puts its state and behaviour in a data extension that
// answers KDNIRepNodeCont. The factory hands out a bare KDNRepNodeCont; the extension's
// constructor links it to the session's PDM node container and numbers it. The window is kept in
// one member, and the setters store it there before pushing it to every tree node filed in
// m_NodeHt. The other switches are just stored: the choice of children in
// GetPdmNodesToBeShownAsChildren reads the node mode and the relation mode on its next call.
CATImplementClass(KDNRepNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNECreateInstanceOnRepNodeCont, CodeExtension, CATBaseUnknown, KDNRepNodeCont);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnRepNodeCont);
// A data extension, because the window, id and switches belong to one container; a code extension,
// as used for the factory, must not hold data of its own.
CATImplementClass(KDNERepNodeContOnRepNodeCont, DataExtension, CATBaseUnknown, KDNRepNodeCont);
CATImplementBOA(KDNIRepNodeCont, KDNERepNodeContOnRepNodeCont);

namespace {

// The ids of the containers: the first container of the process gets 0.
int s_iRepNodeContNextId = 0;

}  // namespace

// ---- the late type and its factory ----

KDNRepNodeCont::KDNRepNodeCont() {
  KDN_DEBUG_SCOPE("KDNRepNodeCont::KDNRepNodeCont");
  KDN_TRACE_LINE("KDNRepNodeCont::KDNRepNodeCont -> constructor");
}

KDNRepNodeCont::~KDNRepNodeCont() {
  KDN_DEBUG_SCOPE("KDNRepNodeCont::~KDNRepNodeCont");
  KDN_TRACE_LINE("KDNRepNodeCont::~KDNRepNodeCont -> destructor");
}

KDNECreateInstanceOnRepNodeCont::KDNECreateInstanceOnRepNodeCont() {}

KDNECreateInstanceOnRepNodeCont::~KDNECreateInstanceOnRepNodeCont() {}

// The caller takes over the reference the new object starts with and has to release it. On failure
// *oppv is left untouched, so the HRESULT must be tested first.
HRESULT KDNECreateInstanceOnRepNodeCont::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  // The nothrow form makes the null test below meaningful: a plain new would throw instead of
  // giving E_OUTOFMEMORY.
  KDNRepNodeCont* pCont = new (std::nothrow) KDNRepNodeCont();
  if (!pCont) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pCont);
  return S_OK;
}

// ---- the extension ----

KDNERepNodeContOnRepNodeCont::KDNERepNodeContOnRepNodeCont()
    : m_pKdnFrmNavigGraphicWindow(NULL),
      m_bIncActionIndexAfterUpdate(TRUE),
      m_PdmNodesToConsider(ONLY_CURRENT_NODES),
      m_RepChildRelationsToUpdate(ONLY_NEW_RELATIONS),
      m_Id(0),
      m_bSortByProductStructure(FALSE),
      m_bSortByAttribute(FALSE) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::KDNERepNodeContOnRepNodeCont");
  // Registered with the session's PDM node container at once; a container
  // that could not be registered still gets its id and works.
  const HRESULT hr = SetLinkToGlobalPdmNodeContainer();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::KDNERepNodeContOnRepNodeCont -> SetLinkToGlobalPdmNodeContainer FAILED");
  }
  // Counted up whether or not the registration succeeded, and never given back: after containers 0
  // and 1 the next one gets 2, even when 0 is already gone.
  m_Id = s_iRepNodeContNextId++;
  KDN_TRACE("created rep node container [", m_Id, "]");
}

KDNERepNodeContOnRepNodeCont::~KDNERepNodeContOnRepNodeCont() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::~KDNERepNodeContOnRepNodeCont");
  KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::~KDNERepNodeContOnRepNodeCont (DESTRUCTOR !)");
  KDN_TRACE_LINE("deleted rep node container [", m_Id, "]");
  // The window is a plain pointer that this class does not own, so it is forgotten, not released.
  m_pKdnFrmNavigGraphicWindow = NULL;
  m_spIPdmNodeCont = NULL_var;
  // The base's destructor unlinks and releases what is still filed.
}

HRESULT KDNERepNodeContOnRepNodeCont::SetLinkToGlobalPdmNodeContainer() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetLinkToGlobalPdmNodeContainer");
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(m_spIPdmNodeCont);
  // RemoveLinkToGlobalPdmNodeContainer builds its handle through the same interface cast, so that
  // both calls present the container in the same way.
  CATBaseUnknown_var spBaseUnknownOnThis(static_cast<KDNIRepNodeCont*>(this));
  KDN_CHECK_VAR(spBaseUnknownOnThis);
  hr = m_spIPdmNodeCont->AddRepNodeContainer(&spBaseUnknownOnThis);
  KDN_CHECK_HR(hr, "m_spIPdmNodeCont->AddRepNodeContainer");
  KDN_RETURN_OK;
}

// Needs the PDM node container found by SetLinkToGlobalPdmNodeContainer and fails without it. The
// handle m_spIPdmNodeCont stays set afterwards.
HRESULT KDNERepNodeContOnRepNodeCont::RemoveLinkToGlobalPdmNodeContainer() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RemoveLinkToGlobalPdmNodeContainer");
  KDN_CHECK_VAR(m_spIPdmNodeCont);
  CATBaseUnknown_var spBaseUnknownOnThis(static_cast<KDNIRepNodeCont*>(this));
  KDN_CHECK_VAR(spBaseUnknownOnThis);
  HRESULT hr = m_spIPdmNodeCont->RemoveRepNodeContainer(&spBaseUnknownOnThis);
  KDN_CHECK_HR(hr, "m_spIPdmNodeCont->RemoveRepNodeContainer");
  KDN_RETURN_OK;
}

// ---- the window ----

CATFrmWindow* KDNERepNodeContOnRepNodeCont::FrmWindowOfNodes() const { return m_pKdnFrmNavigGraphicWindow; }

// Gives every filed tree node the current value of FrmWindowOfNodes, which may be null. An empty
// table is a success. The first node that fails ends the walk: nodes before it have the new
// window, those after it still the old one.
HRESULT KDNERepNodeContOnRepNodeCont::SetFrmWindowPtrToAllContainedRepNodes() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetFrmWindowPtrToAllContainedRepNodes");
  int iPosition = 0;
  // iPosition is the table's cursor: it starts at 0, Next moves it on, and a null result ends the
  // walk.
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    KDNIRepNode_var spIRepNode(pValue->GetValue());
    KDN_CHECK_VAR(spIRepNode);
    HRESULT hr = spIRepNode->SetFrmWindowPtr(FrmWindowOfNodes());
    KDN_CHECK_HR(hr, "spIRepNode->SetFrmWindowPtr");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::SetKdnFrmWindowPtr(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetKdnFrmWindowPtr");
  // Null is refused here; SetKdnFrmWindowPtrToNull is the way to clear the window.
  KDN_CHECK_ASSERT(pFrmNavigGraphicWindow != NULL);
  // Stored before the push, which reads the window back from this member. If the push fails, the
  // member keeps the new window.
  m_pKdnFrmNavigGraphicWindow = pFrmNavigGraphicWindow;
  HRESULT hr = SetFrmWindowPtrToAllContainedRepNodes();
  KDN_CHECK_HR(hr, "SetFrmWindowPtrToAllContainedRepNodes");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetKdnFrmWindowPtr(CATFrmNavigGraphicWindow** ppFrmNavigGraphicWindow) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetKdnFrmWindowPtr");
  KDN_CHECK_ASSERT(ppFrmNavigGraphicWindow != NULL);
  *ppFrmNavigGraphicWindow = m_pKdnFrmNavigGraphicWindow;
  // Having no window counts as a failure here, with null already written to the output.
  // KdnFrmWindowPtrIsSet answers the question without failing.
  KDN_CHECK_ASSERT(*ppFrmNavigGraphicWindow != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::SetKdnFrmWindowPtrToNull() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetKdnFrmWindowPtrToNull");
  m_pKdnFrmNavigGraphicWindow = NULL;
  HRESULT hr = SetFrmWindowPtrToAllContainedRepNodes();
  KDN_CHECK_HR(hr, "SetFrmWindowPtrToAllContainedRepNodes");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::KdnFrmWindowPtrIsSet(CATBoolean* pbFrmWindowPtrIsSet) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::KdnFrmWindowPtrIsSet");
  KDN_CHECK_ASSERT(pbFrmWindowPtrIsSet != NULL);
  *pbFrmWindowPtrIsSet = m_pKdnFrmNavigGraphicWindow ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// ---- identity and switches ----

HRESULT KDNERepNodeContOnRepNodeCont::GetId(int* piId) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetId");
  KDN_CHECK_ASSERT(piId != NULL);
  *piId = m_Id;
  KDN_RETURN_OK;
}

// Stays off until SetActionIndexIncrement turns it on again.
void KDNERepNodeContOnRepNodeCont::SuppressActionIndexIncrement() { m_bIncActionIndexAfterUpdate = FALSE; }

// Returns the former setting, so that a caller can switch the increment off for a while and then
// pass the result back to restore it.
CATBoolean KDNERepNodeContOnRepNodeCont::SetActionIndexIncrement(CATBoolean bIncrement) {
  const CATBoolean bWas = m_bIncActionIndexAfterUpdate;
  m_bIncActionIndexAfterUpdate = bIncrement ? TRUE : FALSE;
  return bWas;
}

// Changes what later selections of children keep; nothing shown is rebuilt here. For a tree node
// of action index 5 and an ordinary relation class with nodes of index 4, 7 and 7,
// MOST_RECENTLY_UPDATED_NODES keeps both 7s; were 4 the greatest index, it would keep none. The
// children memo holds unfiltered nodes, so changing the mode does not make it stale.
HRESULT KDNERepNodeContOnRepNodeCont::SetPdmNodesToConsider(const KDNNodesToRetrieve& PdmNodesToConsider) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetPdmNodesToConsider");
  KDN_CHECK_ASSERT((PdmNodesToConsider == ALL_NODES) || (PdmNodesToConsider == MOST_RECENTLY_UPDATED_NODES) ||
                   (PdmNodesToConsider == ONLY_CURRENT_NODES));
  m_PdmNodesToConsider = PdmNodesToConsider;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetPdmNodesToConsider(KDNNodesToRetrieve* pPdmNodesToConsider) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetPdmNodesToConsider");
  KDN_CHECK_ASSERT(pPdmNodesToConsider != NULL);
  *pPdmNodesToConsider = m_PdmNodesToConsider;
  KDN_RETURN_OK;
}

// With ONLY_NEW_RELATIONS an object node follows the relations its caller passes, with
// ALL_RELATIONS_STORED_IN_REP_NODE those stored in the tree node. A relation node uses its own
// stored relation in both modes.
HRESULT KDNERepNodeContOnRepNodeCont::SetRepChildRelationsToUpdate(
    const KDNRepChildRelationsToUpdate& RepChildRelationsToUpdate) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetRepChildRelationsToUpdate");
  KDN_CHECK_ASSERT((RepChildRelationsToUpdate == ALL_RELATIONS_STORED_IN_REP_NODE) ||
                   (RepChildRelationsToUpdate == ONLY_NEW_RELATIONS));
  m_RepChildRelationsToUpdate = RepChildRelationsToUpdate;
  KDN_RETURN_OK;
}

// Replaces all four criteria together, so a caller changing one must pass the others again. The
// attribute names are stored even when bSortByAttribute is FALSE, and no sorting takes place here.
HRESULT KDNERepNodeContOnRepNodeCont::SetSortCriteria(const CATBoolean& bSortByProductStructure,
                                                      const CATBoolean& bSortByAttribute,
                                                      const CATUnicodeString& usSortObjAttrName,
                                                      const CATUnicodeString& usSortRelAttrName) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetSortCriteria");
  m_bSortByProductStructure = bSortByProductStructure;
  m_bSortByAttribute = bSortByAttribute;
  m_usSortObjAttrName = usSortObjAttrName;
  m_usSortRelAttrName = usSortRelAttrName;
  KDN_RETURN_OK;
}
