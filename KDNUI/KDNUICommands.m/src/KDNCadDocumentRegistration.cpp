// Registering a document's root product in PDM as a CAD document of its own.

#include "KDNCadDocumentRegistration.h"

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUpdateUtil.h"

namespace {

// The value containers of a registration, deleted with it.
struct CadDocRegistrationValues {
  CATListPtrKDNAttributeValuesContainer Values;
  // Owns the containers: they are freed on every way out of Register, early error returns
  // included. Whoever receives the list must not keep its pointers beyond that call.
  ~CadDocRegistrationValues() {
    for (int i = 1; i <= Values.Size(); i++) delete Values[i];
  }
  // Wraps one text as a single-valued attribute and hands the new container to the list, which
  // deletes it later.
  void AddSingle(const CATUnicodeString& usValue) {
    KDNAttributeValuesContainer* pContainer = new KDNAttributeValuesContainer();
    pContainer->SetAttributeValue(usValue);
    pContainer->SetIsSingleAttributeValue(TRUE, FALSE);
    Values.Append(pContainer);
  }
};

}  // namespace

// Collects two attributes, the part number and the representation type, prepares the root in the
// load manager and then registers it. Each checked step that fails ends the registration with its
// error.
HRESULT KDNCadDocumentRegistration::Register(const CATIProduct_var& iRoot, const CATUnicodeString& iPartNumber,
                                             const CATUnicodeString& iRepTypeAttribute,
                                             const CATUnicodeString& iRepTypeValue, bool bWarnWithoutRepTypeAttribute,
                                             KDNIPdmObjNode_var* opNewFile) {
  KDN_DEBUG_SCOPE("KDNCadDocumentRegistration::Register");
  KDN_CHECK_ASSERT(opNewFile != NULL);
  CATListValCATUnicodeString AttrNames;
  CadDocRegistrationValues Containers;
  CATUnicodeString usPartNumberAttr;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetCadFilePartNumberAttr(),
                                                               &usPartNumberAttr, TRUE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  // Names and values are parallel lists: the name at position 1 belongs to the container at
  // position 1. Each append to one needs its append to the other, in the same order.
  AttrNames.Append(usPartNumberAttr);
  Containers.AddSingle(iPartNumber);
  // The warning does not stop the registration, and a failure to add it to the information list is
  // merely traced.
  if (bWarnWithoutRepTypeAttribute && iRepTypeAttribute.GetLengthInChar() == 0)
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                           KDNMessageUtil::RequiredAttributeNotSetWarning("RepTypeAttribute"), TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  AttrNames.Append(iRepTypeAttribute);
  Containers.AddSingle(iRepTypeValue);

  const KDNIPsnNode_var spIPsnNode(iRoot);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType, usPdmClass;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, nullptr, nullptr, nullptr), "spIPsnNode->GetPsnNodeType");
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usPsnNodeType, &usPdmClass, FALSE),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  // The class derived from the node's CATIA type and the auxiliary-file mark are set on the root
  // before RegisterNewPsnNode is called for it.
  KDN_CHECK_HR(g_KDNLoadManager.SetPdmNodeType(iRoot, usPdmClass, TRUE), "g_KDNLoadManager.SetPdmNodeType");
  KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(iRoot, TRUE, CATUnicodeString(), FALSE),
               "g_KDNLoadManager.SetPsnReferenceIsAuxFile");

  KDN_CHECK_HR(KDNUpdateUtil::RegisterNewPsnNode(iRoot, AttrNames, Containers.Values, opNewFile, nullptr,
                                                 KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
               "KDNUpdateUtil::RegisterNewPsnNode");
  // A registration that reports success but delivers no file node counts as failed, so a caller
  // that gets success can use *opNewFile without a null test.
  KDN_CHECK_VAR(*opNewFile);
  KDN_RETURN_OK;
}
