// Support of the tests of the file-transfer program.

#include "KDNCommTransferTestSupport.h"

#include <algorithm>

#include "CATDlgNotifyDriver.h"
#include "CATMsgCatalog.h"
#include "KDNCommTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"

namespace kdn_comm_test {

std::vector<std::string> CftResultTexts(const CATListValKDNCftResultMessage& iResults) {
  std::vector<std::string> Texts;
  for (int i = 1; i <= iResults.Size(); i++)
    Texts.push_back(iResults[i].GetFileObjectKey().ConvertToStdString() + "|" +
                    iResults[i].GetFileName().ConvertToStdString() + "|" +
                    iResults[i].GetResult().ConvertToStdString() + "|" + iResults[i].GetMessage().ConvertToStdString());
  return Texts;
}

std::vector<std::string> TakeShownBoxTexts() {
  std::vector<std::string> Texts;
  for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Texts.push_back(Box.title.ConvertToStdString() + ": " + Box.text.ConvertToStdString());
  return Texts;
}

std::string CftPromptText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNUserPrompts", pcKey).ConvertToStdString();
}

std::string CftResultFile(const std::string& iRoot, const std::vector<std::string>& iMessages,
                          const std::string& iAfterMessages) {
  std::string Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + iRoot + "><messages>";
  for (const std::string& Message : iMessages) {
    std::vector<std::string> Fields;
    size_t Begin = 0;
    for (size_t Bar = Message.find('|'); Bar != std::string::npos; Bar = Message.find('|', Begin)) {
      Fields.push_back(Message.substr(Begin, Bar - Begin));
      Begin = Bar + 1;
    }
    Fields.push_back(Message.substr(Begin));
    Xml += "<message id=\"" + Fields[0] + "\" fileName=\"" + Fields[1] + "\" result=\"" + Fields[2] + "\" message=\"" +
           Fields[3] + "\"/>";
  }
  return Xml + "</messages>" + iAfterMessages + "</" + iRoot + ">";
}

std::vector<std::string> CftLeadingArguments(const std::string& iProgram, const std::string& iVerb,
                                             const std::string& iExchangeFolder) {
  CATUnicodeString usCatiaLevel;
  KDNGlobVarsUtil::GetCatiaInformation(&usCatiaLevel);
  std::string Login = LoginXml(kUser, kPassword);
  Login.erase(std::remove(Login.begin(), Login.end(), '\n'), Login.end());
  return {iProgram,
          iVerb,
          iExchangeFolder,
          "FilesToTransfer.txt",
          kUser,
          kPassword,
          Login,
          "https://plm.example.com/Innovator/Server/InnovatorServer.aspx",
          "false",
          "CAD",
          "CAD Table|CAD Table File",
          "CATPart;CATProduct",
          kdn_test::Narrow(usCatiaLevel),
          "CATIA",
          "false",
          "25"};
}

::testing::AssertionResult CftSecretsMaskedIn(const std::string& iTrace) {
  if (iTrace.find("\"---\" \"---\"") == std::string::npos)
    return ::testing::AssertionFailure() << "no masked secrets in the trace: " << iTrace;
  if (iTrace.find(kPassword) != std::string::npos) return ::testing::AssertionFailure() << "the password is traced";
  if (iTrace.find("LoginDatabase") != std::string::npos)
    return ::testing::AssertionFailure() << "the login data are traced";
  return ::testing::AssertionSuccess();
}

}  // namespace kdn_comm_test
