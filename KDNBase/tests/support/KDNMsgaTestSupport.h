#ifndef KDNMsgaTestSupport_h
#define KDNMsgaTestSupport_h
// Test support of the message-factory tests: fakes of a PDM object node with
// a version, a product with its instance name, and a session object that
// records what reaches the information list; a fixture that puts the process
// state back after each test; readers of message objects.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNDumpFakes.h"
#include "KDNDumpTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

// A PDM object node with a description (KDNIPdmNode::GetDescriptionString
// and KDNINode::GetNodeDescriptionString) and, optionally, the KdnInfo entry
// "KdnVersion". Failing operations by name in m_Fail.
class KDNMsgaFakePdmObjNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // iVersion null: the node has no "KdnVersion" entry.
  static KDNIPdmObjNode_var Make(const char* iDescription, const char* iVersion,
                                 KDNMsgaFakePdmObjNode** ppNode = nullptr);

  bool m_bHasVersion = false;
  CATUnicodeString m_usVersion;
  // Entries asked for, with the trace switch: "KdnVersion/1".
  std::vector<std::string> m_InfoReads;

  using KDNDumpFakeObjNode::GetKdnInfoAttr;
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
};

// A reference product whose product data (KDNIPsnNode) gives an instance name.
class KDNMsgaFakeProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iInstanceName, bool iInstanceNameFails = false);

  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName,
                          CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) override;
};

// The session object: records the responses handed to its information list
// and the SOAP response errors; "AddMessagesFromPdmToInfoListDialog" and
// "AddSoapResponseErrorInfo" in m_Fail make them fail.
class KDNMsgaFakeGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  static KDNMsgaFakeGlobal* New() { return new KDNMsgaFakeGlobal(); }

  // One entry per call: "<admit duplicates><skip information>:<root tag>".
  std::vector<std::string> m_ResponseCalls;
  std::vector<std::string> m_SoapErrors;

  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
                                             CATBoolean bSkipInformation) override;
  HRESULT AddSoapResponseErrorInfo(const CATUnicodeString& usText) override;
};

// What a message object is: "I", "W" or "E" and its key, then its parameters.
struct KDNMsgaMessage {
  std::string kind;
  std::string key;
  std::vector<std::string> parameters;
};

inline std::string KDNMsgaText(const CATUnicodeString& iText) { return kdn_test::Narrow(iText); }

// Reads the message and releases it; a null message gives kind "null".
inline KDNMsgaMessage KDNMsgaTake(CATError* pMessage) {
  KDNMsgaMessage Message;
  if (!pMessage) {
    Message.kind = "null";
    return Message;
  }
  Message.kind = pMessage->IsAKindOf("KDNInformation") ? "I"
                 : pMessage->IsAKindOf("KDNWarning")   ? "W"
                 : pMessage->IsAKindOf("KDNError")     ? "E"
                                                       : "?";
  Message.key = pMessage->GetMsgId();
  for (int i = 1; i <= pMessage->GetNLSParameterCount(); i++)
    Message.parameters.push_back(KDNMsgaText(pMessage->GetNLSParameter(i)));
  pMessage->Release();
  return Message;
}

// A catalogue text with its parameters, as the installation's catalogues give it.
inline std::string KDNMsgaCatalogText(const char* iCatalog, const char* iKey,
                                      const std::vector<std::string>& iParameters = {}) {
  std::vector<CATUnicodeString> Parameters;
  for (const auto& p : iParameters) Parameters.emplace_back(p.c_str());
  return KDNMsgaText(CATMsgCatalog::BuildMessage(iCatalog, iKey, Parameters.data(),
                                                 static_cast<int>(Parameters.size()), ""));
}

// The parameter numbers a catalogue text uses ("/p1" gives 1).
inline std::set<int> KDNMsgaPlaceholders(const char* iCatalog, const std::string& iKey) {
  const std::string Text = KDNMsgaCatalogText(iCatalog, iKey.c_str());
  std::set<int> Numbers;
  for (size_t At = Text.find("/p"); At != std::string::npos; At = Text.find("/p", At + 2)) {
    size_t End = At + 2;
    while (End < Text.size() && isdigit(static_cast<unsigned char>(Text[End]))) End++;
    if (End > At + 2) Numbers.insert(std::stoi(Text.substr(At + 2, End - At - 2)));
  }
  return Numbers;
}

// 1 to iCount.
inline std::set<int> KDNMsgaNumbers(size_t iCount) {
  std::set<int> Numbers;
  for (size_t i = 1; i <= iCount; i++) Numbers.insert(static_cast<int>(i));
  return Numbers;
}

// Puts the process state back after each test: batch mode off, no session
// object, the batch message lists empty, no filed errors.
class KDNMsgaTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    KDNTraceTest::TearDown();
  }

  // The batch lists, emptied: "E:", "W:" or "I:" and the text.
  static std::vector<std::string> TakeBatchMessages() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    std::vector<std::string> All;
    for (int i = 1; i <= Errors.Size(); i++) All.push_back("E:" + KDNMsgaText(Errors[i]));
    for (int i = 1; i <= Warnings.Size(); i++) All.push_back("W:" + KDNMsgaText(Warnings[i]));
    for (int i = 1; i <= Infos.Size(); i++) All.push_back("I:" + KDNMsgaText(Infos[i]));
    return All;
  }

  // Installs a new session object (the returned pointer stays valid while it
  // is installed).
  static KDNMsgaFakeGlobal* InstallGlobal() { return KDNGVInstallGlobal<KDNMsgaFakeGlobal>(); }

  // The key of the error filed under hr ("" when none) and its first parameter.
  static std::string ErrorOf(HRESULT hr) { return kdn_test::ErrorKeyAndFirst(hr); }

 private:
  static void Reset() {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    TakeBatchMessages();
    CATError::CATCleanLastError();
  }
};

#endif
