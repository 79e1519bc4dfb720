// The attributes of a new PDM relation, and its creation.

#include "KDNCreateRelationAttrsDialog.h"

#include "CATDlgUtility.h"
#include "CATError.h"
#include "KDNCacheModeUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNErrorUtil.h"
#include "KDNRepTreeUtil.h"

// Collects the attributes of one new relation between a left and a right object, then creates that
// relation. Open builds the dialog from a given form and shows it, while PerformCreate takes the
// attribute names and values and makes the relation. The two objects, the product and the nodes
// for copied positions are stored at construction, because PerformCreate receives only the
// attributes. The relation class travels through the base class, which is also given the context
// name of the create-relation dialog.
CATImplementClass(KDNCreateRelationAttrsDialog, Implementation, KDNCreateClassAttrsDialog, CATNull);

KDNCreateRelationAttrsDialog::KDNCreateRelationAttrsDialog(const CATUnicodeString& usRelationClass,
                                                           const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                           const KDNIRepNode_var& spIRepNodeOnRightObject,
                                                           const CATIProduct_var& spIProductOnPsnInstanceNode,
                                                           const CATListValCATBaseUnknown_var& PdmNodesForCopyPosition)
    : KDNCreateClassAttrsDialog(usRelationClass, "KDNCreateRelationDialog::CreateRelation", KDNIPdmUpdCtx_var()),
      m_spIRepNodeOnLeftObject(spIRepNodeOnLeftObject),
      m_spIRepNodeOnRightObject(spIRepNodeOnRightObject),
      m_spIProductOnPsnInstanceNode(spIProductOnPsnInstanceNode),
      m_lstPdmNodesForCopyPosition(PdmNodesForCopyPosition) {}

KDNCreateRelationAttrsDialog::~KDNCreateRelationAttrsDialog() {
  m_lstPdmNodesForCopyPosition.RemoveAll();
  m_spIProductOnPsnInstanceNode = NULL_var;
  m_spIRepNodeOnRightObject = NULL_var;
  m_spIRepNodeOnLeftObject = NULL_var;
}

HRESULT KDNCreateRelationAttrsDialog::Open(const CATUnicodeString& usRelationClass, KDNSchemaForm* pCreateForm,
                                           const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                           const KDNIRepNode_var& spIRepNodeOnRightObject,
                                           const CATIProduct_var& spIProductOnPsnInstanceNode,
                                           const CATListValCATBaseUnknown_var& PdmNodesForCopyPosition) {
  KDN_DEBUG_SCOPE("KDNCreateRelationAttrsDialog::Open");
  KDN_CHECK_VAR(spIRepNodeOnLeftObject);
  KDN_CHECK_VAR(spIRepNodeOnRightObject);
  KDN_CHECK_ASSERT(pCreateForm != NULL);
  // The caller gets only an HRESULT and never a pointer to the dialog, so from here on Open must
  // either show the dialog or request its end.
  KDNCreateRelationAttrsDialog* pDialog =
      new KDNCreateRelationAttrsDialog(usRelationClass, spIRepNodeOnLeftObject, spIRepNodeOnRightObject,
                                       spIProductOnPsnInstanceNode, PdmNodesForCopyPosition);
  // Building comes before showing, so a form that fails to build never appears on the screen. Both
  // attribute value handles are null: no values are handed in for a new relation.
  const HRESULT hr = pDialog->Build(pCreateForm, FALSE, KDNINodeAttributes_var(), KDNINodeAttributes_var());
  if (FAILED(hr)) {
    // A dialog nobody sees ends at once.
    pDialog->RequestDelayedDestruction();
    return hr;
  }
  pDialog->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

HRESULT KDNCreateRelationAttrsDialog::PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                                                    const CATListPtrKDNAttributeValuesContainer& AttrValuesList) {
  KDN_DEBUG_SCOPE("KDNCreateRelationAttrsDialog::PerformCreate");
  KDNDialogAttributeList Attributes;
  KDN_CHECK_HR(Attributes.SetList(AttrNamesList, AttrValuesList), "CreateRelationDialogAttrs.SetList");
  // The product handle is passed by address, so the call can write to the member; the other
  // arguments are passed as they stand.
  KDN_CHECK_HR(KDNRepTreeUtil::CreateRelationAndUpdateRep(m_usInternalClassName, m_spIRepNodeOnLeftObject,
                                                          m_spIRepNodeOnRightObject, &m_spIProductOnPsnInstanceNode,
                                                          m_lstPdmNodesForCopyPosition, Attributes),
               "KDNRepTreeUtil::CreateRelationAndUpdateRep");
  // Runs only after the relation has been created, so a failure reported from here does not mean
  // that the relation is missing.
  KDN_CHECK_HR(KDNCacheModeUtil::CheckCatiaPropertiesAfterSync(), "KDNCacheModeUtil::CheckCatiaPropertiesAfterSync");
  KDN_RETURN_OK;
}
