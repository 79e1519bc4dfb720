#ifndef KDNMsgbTestSupport_h
#define KDNMsgbTestSupport_h
// Fakes and checks of the message-factory tests: PDM nodes that describe
// themselves and know their CATIA part number, products that know their
// instance name and linked part number, and the reading of a made message
// (class, key, parameters).

#include <map>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDumpFakes.h"
#include "KDNDumpTestSupport.h"

// A PDM object node with a one-line description ("Fails" entry
// "GetDescriptionString" makes it fail) and information entries.
class KDNMsgbPdmObjNode : public KDNDumpFakeObjNode {
 public:
  static KDNIPdmObjNode_var Make(const char* iDescription, bool iDescriptionFails = false) {
    KDNMsgbPdmObjNode* pNode = KDNDumpNewNode<KDNMsgbPdmObjNode>(iDescription, iDescription, "Part");
    if (iDescriptionFails) pNode->m_Fail.insert("GetDescriptionString");
    return Hold<KDNIPdmObjNode_var>(pNode);
  }
  // The same with the information entry iEntry set to iValue.
  static KDNIPdmObjNode_var MakeWithInfo(const char* iDescription, const char* iEntry, const char* iValue) {
    KDNMsgbPdmObjNode* pNode = KDNDumpNewNode<KDNMsgbPdmObjNode>(iDescription, iDescription, "");
    pNode->m_Info[iEntry] = iValue;
    return Hold<KDNIPdmObjNode_var>(pNode);
  }

  std::map<std::string, std::string> m_Info;

  using KDNDumpFakeObjNode::GetKdnInfoAttr;
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override {
    if (Fails("GetDescriptionString") || !pusDescriptionString || bMultiLine) return E_FAIL;
    *pusDescriptionString = m_usDescription;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    const auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end() || (!bAcceptEmpty && it->second.empty())) return E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
};

// A PDM relation node with a one-line description.
class KDNMsgbPdmRelNode : public KDNDumpFakeRelNode {
 public:
  static KDNIPdmRelNode_var Make(const char* iDescription) {
    KDNMsgbPdmRelNode* pNode = KDNDumpNewNode<KDNMsgbPdmRelNode>(iDescription, iDescription, "");
    return Hold<KDNIPdmRelNode_var>(pNode);
  }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override {
    if (!pusDescriptionString || bMultiLine) return E_FAIL;
    *pusDescriptionString = m_usDescription;
    return S_OK;
  }
};

// A product whose PDM data gives its instance name ("Fails" entry
// "GetInstanceName") and the CATIA part number of its link ("Fails" entry
// "GetCatiaPartNumberForLink").
class KDNMsgbProduct : public KDNDumpFakeProduct {
 public:
  // A reference; the caller holds the only reference.
  static KDNMsgbProduct* NewReference(const char* iPartNumber, const char* iLinkPartNumber = "") {
    KDNMsgbProduct* pProduct = new KDNMsgbProduct();
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usLinkPartNumber = iLinkPartNumber;
    return pProduct;
  }
  // An instance of a product with the part number under iFather (not owned,
  // may be null).
  static KDNMsgbProduct* NewInstance(const char* iPartNumber, const char* iInstanceName, KDNDumpFakeProduct* iFather) {
    KDNMsgbProduct* pProduct = NewReference(iPartNumber);
    pProduct->m_bIsReference = false;
    pProduct->m_usInstanceName = iInstanceName;
    pProduct->m_pFather = iFather;
    return pProduct;
  }

  CATUnicodeString m_usLinkPartNumber;

  using KDNDumpFakeProduct::GetInstanceName;
  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName,
                          CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) override {
    // The instance name is required; the plain name, when asked, is the same here.
    if (Fails("GetInstanceName") || !pusPathToPhysicalProduct) return E_FAIL;
    *pusPathToPhysicalProduct = m_usInstanceName;
    if (pusInstanceName) *pusInstanceName = m_usInstanceName;
    return S_OK;
  }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean bLoadDocument,
                                    CATBoolean* pbChanged) override {
    if (!pusCatiaPartNumber) return E_FAIL;
    *pusCatiaPartNumber = "";
    if (Fails("GetCatiaPartNumberForLink") || !bLoadDocument) return E_FAIL;
    *pusCatiaPartNumber = m_usLinkPartNumber;
    return S_OK;
  }
};

// What a factory made: its class ("KDNInformation", "KDNWarning",
// "KDNError"; "null" for no object), its key and its parameters. Takes over
// the message's reference.
struct KDNMsgbMade {
  std::string m_Class;
  std::string m_Key;
  std::vector<std::string> m_Parameters;

  explicit KDNMsgbMade(CATError* pMessage) {
    if (!pMessage) {
      m_Class = "null";
      return;
    }
    m_Class = pMessage->IsAKindOf("KDNInformation") ? "KDNInformation"
              : pMessage->IsAKindOf("KDNWarning")   ? "KDNWarning"
              : pMessage->IsAKindOf("KDNError")     ? "KDNError"
                                                    : "other";
    m_Key = pMessage->GetMsgId();
    for (int i = 1; i <= pMessage->GetNLSParameterCount(); i++)
      m_Parameters.push_back(pMessage->GetNLSParameter(i).ConvertToStdString());
    pMessage->Release();
  }
};

// A list of texts "t1", "t2", ... "t<iCount>".
inline CATListValCATUnicodeString KDNMsgbTexts(int iCount) {
  CATListValCATUnicodeString Texts;
  for (int i = 1; i <= iCount; i++) Texts.Append(CATUnicodeString(("t" + std::to_string(i)).c_str()));
  return Texts;
}

// The joined form of "t1" .. "t<iCount>" with the limit (0: none).
inline std::string KDNMsgbJoined(int iCount, int iLimit) {
  std::string text;
  for (int i = 1; i <= iCount; i++) {
    text += "t" + std::to_string(i) + (i < iCount ? ", \n" : "\n");
    if (iLimit > 0 && i > iLimit) {
      text += "...\n";
      break;
    }
  }
  return text;
}

#endif
