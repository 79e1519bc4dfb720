// The fetch-nomenclature command: the request with the product's context,
// the one-pass reading of the proposals, and the direct write.

#include "KDNFetchNomenclatureCmd.h"

#include <cstdlib>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CATCommandCreation.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFetchNomenclatureSelectResultDialog.h"
#include "KDNFetchPartnumberCmd.h"
#include "KDNFetchPartnumberSelectTypeDialog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPsnNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

CATCommand* fctCreateKDNFetchNomenclatureCmd(void*) { return new (std::nothrow) KDNFetchNomenclatureCmd(); }
CATImplementCommandCreation(KDNFetchNomenclatureCmd);

KDNFetchNomenclatureCmd::KDNFetchNomenclatureCmd() : KDNCmd("KDNFetchNomenclatureCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNFetchNomenclatureCmd::KDNFetchNomenclatureCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNFetchNomenclatureCmd::~KDNFetchNomenclatureCmd() = default;

HRESULT KDNFetchNomenclatureCmd::ReadProposals(const CATIDOMDocument_var& spIDOMDocument, Proposals* pProposals,
                                               unsigned char bNomenclature) {
  KDN_DEBUG_SCOPE("KDNFetchNomenclatureCmd::ReadProposals");
  KDN_CHECK_ASSERT(pProposals != NULL);
  CATIDOMElement_var spIDOMElementOnFunction;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleFunctionXmlNode(spIDOMDocument, &spIDOMElementOnFunction),
               "KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_CHECK_VAR(spIDOMElementOnFunction);
  // The children by name, read once. A name given twice is an error only
  // where the answer is read by that name.
  std::unordered_map<std::string, CATUnicodeString> Texts;
  std::unordered_map<std::string, CATIDOMElement_var> Repeated;
  CATIDOMNode_var spIDOMNode;
  KDN_CHECK_HR(spIDOMElementOnFunction->GetFirstChild(spIDOMNode), "spIDOMElementOnFunction->GetFirstChild");
  while (!!spIDOMNode) {
    const CATIDOMElement_var spIDOMElementOnChild(spIDOMNode);
    if (!!spIDOMElementOnChild) {
      CATUnicodeString usTag, usText;
      KDN_CHECK_HR(spIDOMElementOnChild->GetTagName(usTag), "spIDOMElementOnChild->GetTagName");
      KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMNode, &usText, TRUE), "KDNXmlUtil::GetCharData");
      const std::string Tag = usTag.ConvertToStdString();
      if (!Texts.emplace(Tag, usText).second) Repeated.emplace(Tag, spIDOMElementOnChild);
    }
    CATIDOMNode_var spIDOMNodeNext;
    KDN_CHECK_HR(spIDOMNode->GetNextSibling(spIDOMNodeNext), "spIDOMNode->GetNextSibling");
    spIDOMNode = spIDOMNodeNext;
  }
  // The text of the element of that name (none: not found), as the element
  // read would give it; a name the answer holds twice fails the read.
  auto ElementText = [&Texts, &Repeated](const std::string& Name, const CATUnicodeString** ppusText) -> HRESULT {
    *ppusText = nullptr;
    const auto Twice = Repeated.find(Name);
    if (Twice != Repeated.end()) {
      KDN_CHECK_HR_TRACE(KDNXmlUtil::OutputParsingError(Twice->second, CATUnicodeString("the element ") +
                                                                          Name.c_str() + " occurs more than once"),
                         "KDNXmlUtil::OutputParsingError");
      CATError::CATCleanLastError();
      return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNXmlUtil::GetElementCharData", __FILE__, __LINE__);
    }
    const auto Found = Texts.find(Name);
    if (Found != Texts.end()) *ppusText = &Found->second;
    return S_OK;
  };
  const CATUnicodeString* pusCount = nullptr;
  KDN_CHECK_HR(ElementText("Count", &pusCount), "KDNXmlUtil::GetElementCharData");
  if (pusCount) {
    const std::string Text = pusCount->ConvertToStdString();
    char* pcEnd = nullptr;
    const long lCount = std::strtol(Text.c_str(), &pcEnd, 10);
    pProposals->iClaimedCount = pcEnd != Text.c_str() && lCount > 0 && lCount <= 0x7fffffff ? (int)lCount : 0;
  }
  static const char* const kNames[] = {"Partnumber_", "Class_", "Description_", "Nomenclature_", "Info_",
                                       "UseNomenclatureForInstanceName_"};
  CATListValCATUnicodeString* const Lists[] = {&pProposals->Partnumbers,  &pProposals->Classes,
                                               &pProposals->Descriptions, &pProposals->Nomenclatures,
                                               &pProposals->Infos,        &pProposals->UseNomenclatureForInstanceName};
  const int iNames = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  // A count beyond the proposals there ends at the first index without any.
  for (int i = 0; i < pProposals->iClaimedCount; i++) {
    bool bAny = false;
    CATUnicodeString Values[iNames];
    for (int e = 0; e < iNames; e++) {
      // The part number and the class are no elements of a nomenclature.
      if (bNomenclature && e < 2) continue;
      const CATUnicodeString* pusText = nullptr;
      KDN_CHECK_HR(ElementText(kNames[e] + std::to_string(i), &pusText), "KDNXmlUtil::GetElementCharData");
      if (!pusText) continue;
      bAny = true;
      Values[e] = *pusText;
    }
    if (!bAny) break;
    for (int e = 0; e < iNames; e++) Lists[e]->Append(Values[e]);
  }
  KDN_TRACE("count ", pProposals->iClaimedCount, ", ", pProposals->Nomenclatures.Size(), " proposals read");
  KDN_RETURN_OK;
}

HRESULT KDNFetchNomenclatureCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNFetchNomenclatureCmd::Execute");
  CATIProduct_var spIProduct;
  KDN_CHECK_HR(KDNFetchPartnumberCmd::GetSingleSelectedProduct(&spIProduct),
               "KDNFetchPartnumberCmd::GetSingleSelectedProduct");
  if (!spIProduct) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);

  KDNIPsnNode_var spIPsnNodeOnFather;
  CATListValCATBaseUnknown_var Siblings;
  KDN_CHECK_HR(KDNFetchPartnumberSelectTypeDialog::GetFatherAndSiblings(spIPsnNode, &spIPsnNodeOnFather, &Siblings),
               "KDNFetchPartnumberSelectTypeDialog::GetFatherAndSiblings");
  CATUnicodeString usPdmNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPdmNodeType(&usPdmNodeType, nullptr, nullptr, nullptr, TRUE,
                                          static_cast<KDNContextProcess>(0)),
               "spIPsnNode->GetPdmNodeType");
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "' of type '", usPdmNodeType, "', ", Siblings.Size(),
            " siblings");

  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(spICommunicationServices->FetchPartnumberFromServer(spIPsnNode, &spIDOMDocument, spIPsnNodeOnFather,
                                                                   Siblings, TRUE),
               "spICommunicationServices->FetchPartnumberFromServer");
  Proposals Found;
  KDN_CHECK_HR(ReadProposals(spIDOMDocument, &Found, TRUE), "ReadProposals");

  CATUnicodeString usManual;
  // Exactly "true": any other text, and no setting, allows no manual input.
  const bool bManual = KDNSchemaUtil::SettingExists("FetchNomenclatureAllowManualInput", &usManual) && usManual == "true";
  const int iProposals = Found.Nomenclatures.Size();
  KDN_TRACE(iProposals, " proposals, manual input ", bManual ? "allowed" : "not allowed");
  if (iProposals == 1 && !bManual) {
    const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
    const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
    CATIPrdProperties_var spIPrdProperties(spIProductOnReference);
    KDN_CHECK_VAR(spIPrdProperties);
    CATUnicodeString usOldNomenclature;
    if (FAILED(spIPrdProperties->GetNomenclature(usOldNomenclature))) CATError::CATCleanLastError();
    const CATUnicodeString& usNomenclature = Found.Nomenclatures[1];
    const CATUnicodeString& usDescription = Found.Descriptions[1];
    // A write CATIA refuses (a read-only document) is not reported.
    if (usNomenclature.GetLengthInChar() > 0 && FAILED(spIPrdProperties->SetNomenclature(usNomenclature)))
      CATError::CATCleanLastError();
    if (usDescription.GetLengthInChar() > 0 && FAILED(spIPrdProperties->SetDescriptionRef(usDescription)))
      CATError::CATCleanLastError();
    if (Found.UseNomenclatureForInstanceName[1] == "true" && usNomenclature.GetLengthInChar() > 0)
      KDN_CHECK_HR(KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber(spIProduct, usPartNumber, usOldNomenclature,
                                                                          usPartNumber, usNomenclature),
                   "KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber");
  } else if (iProposals > 1 || bManual) {
    // The user chooses among the proposals (or types the values); no part
    // number and no PDM class go with them.
    CATListValCATUnicodeString Empty;
    for (int i = 1; i <= iProposals; i++) Empty.Append(CATUnicodeString());
    KDNFetchNomenclatureSelectResultDialog* pDialog = new (std::nothrow) KDNFetchNomenclatureSelectResultDialog(
        spIPsnNode, Empty, Found.Descriptions, Empty, Found.Nomenclatures, Found.UseNomenclatureForInstanceName,
        Found.Infos, bManual ? 0x08000000 : 0x02000000);
    KDN_CHECK_ASSERT(pDialog != NULL);
    pDialog->Build();
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
