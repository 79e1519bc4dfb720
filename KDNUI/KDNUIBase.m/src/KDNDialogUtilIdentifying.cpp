// Whether the values of a form describe the same PDM object as a node: the
// session's identifying attributes compared one by one.

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNINodeAttributes.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The form's value containers, deleted with the list.
struct IdentifyingValues {
  // The list holds plain pointers which the destructor deletes. A copy would delete the same
  // containers twice, so copying is forbidden; the default constructor has to be named because the
  // deleted copy constructor suppresses the implicit one.
  IdentifyingValues() = default;
  IdentifyingValues(const IdentifyingValues&) = delete;
  IdentifyingValues& operator=(const IdentifyingValues&) = delete;
  ~IdentifyingValues() {
    for (int i = 1; i <= List.Size(); ++i) delete List[i];
  }
  CATListPtrKDNAttributeValuesContainer List;
};

// Compares the single values of the form with the node's; the first failure
// ends the walk.
HRESULT CompareIdentifyingValues(const CATListValCATUnicodeString& Names,
                                 const CATListPtrKDNAttributeValuesContainer& Values,
                                 const CATListValCATUnicodeString& Identifying,
                                 const KDNINodeAttributes_var& spINodeAttributes,
                                 unsigned char* pbIdentifyingAttrsAreEqual) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CompareIdentifyingAttributes");
  // Names and values belong together by position, and the walk ends with the shorter list.
  for (int i = 1; i <= Names.Size() && i <= Values.Size(); ++i) {
    const KDNAttributeValuesContainer* pAttrValue = Values[i];
    // Entries without a container or with more than a single value take no part in the comparison,
    // and neither do attributes outside the identifying list. They cannot make the objects differ.
    if (!pAttrValue || !pAttrValue->IsSingleAttributeValue()) continue;
    if (!Identifying.Locate(Names[i])) continue;
    CATUnicodeString usNodeValue;
    KDN_CHECK_HR(spINodeAttributes->GetStringAttributeValue(Names[i], &usNodeValue, FALSE, TRUE),
                 "spINodeAttributes->GetStringAttributeValue");
    CATUnicodeString usFormValue;
    KDN_CHECK_HR(pAttrValue->GetAttributeValue(&usFormValue), "pAttrValue->GetAttributeValue");
    // The flag is only ever lowered. The walk goes on after a difference, so each differing
    // attribute is traced, and later equal values do not raise the flag again.
    if (usFormValue != usNodeValue) {
      KDN_TRACE("identifying attribute '", Names[i], "' differs");
      *pbIdentifyingAttrsAreEqual = FALSE;
    }
  }
  return S_OK;
}

}  // namespace

// Picks the identifying attributes for the node's kind, reads the form and compares the two. The
// caller must set the flag to TRUE beforehand: equal values leave it untouched, as does a form
// that contains none of the identifying attributes. On a failure the flag says nothing reliable,
// since the comparison may have stopped halfway.
HRESULT KDNDialogUtil::CompareIdentifyingAttributes(KDNFormAttrListCont* pFormAttrListCont,
                                                    const KDNIPdmObjNode_var& spIPdmObjNode,
                                                    unsigned char* pbIdentifyingAttrsAreEqual) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CompareIdentifyingAttributes");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pbIdentifyingAttrsAreEqual != NULL);

  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass FileClass = KDN_CATIAFILECLASS_INVALID;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, nullptr, &FileClass),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  CATListValCATUnicodeString* pIdentifying = nullptr;
  // Drawings have their own list of identifying attributes. Every other node, including one that
  // is no CATIA file, uses the general list.
  if (bIsCatiaFileNode && FileClass == KDN_CATIAFILECLASS_CATDRAWING) {
    KDN_CHECK_HR(KDNPdmSessionUtil::GetIdentifyingAttributes2D(&pIdentifying),
                 "KDNPdmSessionUtil::GetIdentifyingAttributes");
  } else {
    KDN_CHECK_HR(KDNPdmSessionUtil::GetIdentifyingAttributes(&pIdentifying),
                 "KDNPdmSessionUtil::GetIdentifyingAttributes");
  }
  KDN_CHECK_ASSERT(pIdentifying != NULL);

  CATListValCATUnicodeString Names;
  // Declared ahead of the call that fills it, so the containers are deleted on every way out, also
  // when that call fails after adding some of them.
  IdentifyingValues Values;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetAllDialogContainerAttributes(pFormAttrListCont, &Names, &Values.List, NULL,
                                                                     NULL, NULL, TRUE),
               "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  const KDNINodeAttributes_var spINodeAttributes(spIPdmObjNode);
  // The node must offer the attribute interface, as each value is read through it; otherwise the
  // call ends here.
  KDN_CHECK_VAR(spINodeAttributes);
  return CompareIdentifyingValues(Names, Values.List, *pIdentifying, spINodeAttributes, pbIdentifyingAttrsAreEqual);
}
