// Commands in traces: the command record, its line and the path of a command
// to the root of the command tree.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "CATCommand.h"
#include "CATISpecObject.h"
#include "CATMetaClass.h"
#include "KDNInfoUtil.h"
#include "KDNTraceTestSupport.h"

namespace {

// A command of a class of its own, so that its component name shows.
class InfoCmdTestCommand : public CATCommand {
  CATDeclareClass;

 public:
  InfoCmdTestCommand(CATCommand* iFather, const char* iName) : CATCommand(iFather, iName) {}
};

}  // namespace

CATImplementClass(InfoCmdTestCommand, Implementation, CATCommand, CATNull);

namespace {

// A component of its own late type, and an extension of it that gives the
// feature interface.
class InfoCmpTestDocument : public CATBaseUnknown {
  CATDeclareClass;
};

class InfoCmpTestFeatureExt : public CATISpecObject {
  CATDeclareClass;

 public:
  CATUnicodeString GetName() override { return "feature"; }
  CATUnicodeString GetDisplayName() override { return "feature"; }
  CATUnicodeString GetType() override { return "Feature"; }
  CATISpecObject* GetFather() override { return nullptr; }
};

}  // namespace

CATImplementClass(InfoCmpTestDocument, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(InfoCmpTestFeatureExt, DataExtension, CATBaseUnknown, InfoCmpTestDocument);
CATImplementBOA(CATISpecObject, InfoCmpTestFeatureExt);

namespace {

std::string InfoCmdAddress(const void* iCommand) {
  std::ostringstream os;
  os << std::hex << reinterpret_cast<uintptr_t>(iCommand);
  return os.str();
}

std::string InfoCmdText(const CATUnicodeString& iText) { return iText.ConvertToChar(); }

// Three commands: a root, a command under it and one under that; released
// children first.
struct InfoCmdTree {
  CATCommand* pRoot = new CATCommand(nullptr, "RootCmd");
  InfoCmdTestCommand* pCmd = new InfoCmdTestCommand(pRoot, "KDNOpenCmd");
  InfoCmdTestCommand* pDialog = new InfoCmdTestCommand(pCmd, "KDNAttrsDialog");
  ~InfoCmdTree() {
    pDialog->Release();
    pCmd->Release();
    pRoot->Release();
  }
  std::string RootElement() const { return "'" + InfoCmdAddress(pRoot) + "'(\"RootCmd\")"; }
  std::string CmdElement() const { return "'" + InfoCmdAddress(pCmd) + "'(\"KDNOpenCmd\")"; }
  std::string DialogElement() const { return "'" + InfoCmdAddress(pDialog) + "'(\"KDNAttrsDialog\")"; }
};

TEST(InfoCommands, ThePathRunsFromTheCommandToTheRoot) {
  InfoCmdTree tree;
  EXPECT_EQ("00000000000", InfoCmdText(KDNInfoUtil::GetCmdPtrsPathToRoot(nullptr)));
  EXPECT_EQ("CmdPath:" + tree.RootElement(), InfoCmdText(KDNInfoUtil::GetCmdPtrsPathToRoot(tree.pRoot)));
  EXPECT_EQ("CmdPath:" + tree.DialogElement() + "/" + tree.CmdElement() + "/" + tree.RootElement(),
            InfoCmdText(KDNInfoUtil::GetCmdPtrsPathToRoot(tree.pDialog)));
  // The address has no leading zeros and no upper-case digits.
  const std::string address = InfoCmdAddress(tree.pRoot);
  EXPECT_NE('0', address[0]);
  EXPECT_EQ(std::string::npos, address.find_first_of("ABCDEF"));
}

TEST(InfoCommands, TheRecordNamesTheComponentAndThePath) {
  InfoCmdTree tree;
  KDNCmdInfo Info;
  EXPECT_EQ("created 00000000000", InfoCmdText(Info.LogString("created")));
  Info.SetCmdPtr(tree.pCmd);
  EXPECT_EQ("activated Cmp:'InfoCmdTestCommand' CmdPath:" + tree.CmdElement() + "/" + tree.RootElement(),
            InfoCmdText(Info.LogString("activated")));
  Info.SetCmdPtr(tree.pRoot);
  EXPECT_EQ("destroyed Cmp:'CATCommand' CmdPath:" + tree.RootElement(), InfoCmdText(Info.LogString("destroyed")));
  Info.SetCmdPtr(nullptr);
  EXPECT_EQ("x 00000000000", InfoCmdText(Info.LogString("x")));
}

// An object reached through an extension is named after the component it
// extends, not after the extension.
TEST(InfoCommands, TheComponentNameIsThatOfTheExtendedComponent) {
  InfoCmpTestDocument* pDocument = new InfoCmpTestDocument();
  CATISpecObject* pFeature = nullptr;
  ASSERT_EQ(S_OK, pDocument->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&pFeature)));
  ASSERT_NE(nullptr, pFeature);
  ASSERT_STREQ("InfoCmpTestFeatureExt", pFeature->IsA());
  for (const CATBaseUnknown* pObject : {static_cast<const CATBaseUnknown*>(pFeature),
                                        static_cast<const CATBaseUnknown*>(pDocument)}) {
    CATUnicodeString usName = "untouched";
    EXPECT_EQ(S_OK, KDNInfoUtil::GetComponentName(pObject, &usName));
    EXPECT_EQ("InfoCmpTestDocument", InfoCmdText(usName));
  }
  pFeature->Release();
  pDocument->Release();
}

class InfoCommandsTrace : public KDNTraceTest {};

TEST_F(InfoCommandsTrace, LogCmdInfoWritesTheRecordsLineWhileTracing) {
  InfoCmdTree tree;
  KDNCmdInfo Info;
  Info.SetCmdPtr(tree.pCmd);

  // Tracing off: nothing.
  KDNInfoUtil::LogCmdInfo("created", &Info);
  KDNInfoUtil::LogCmdInfo("created", nullptr);
  EXPECT_EQ("", Output());

  StartTracing("ON1");
  KDNInfoUtil::LogCmdInfo("created", &Info);
  EXPECT_EQ("created Cmp:'InfoCmdTestCommand' CmdPath:" + tree.CmdElement() + "/" + tree.RootElement() + "\n",
            Output());
  KDNInfoUtil::LogCmdInfo("created", nullptr);
  EXPECT_EQ("pCmdInfo == NULL -> created\n", Output());

  // A record without a command: the component lookup's trace and its error
  // text, then the line without a component.
  KDNCmdInfo Empty;
  KDNInfoUtil::LogCmdInfo("destroyed", &Empty);
  const std::string output = Output();
  EXPECT_NE(std::string::npos, output.find("KDNInfoUtil::GetComponentName -> pBaseUnknown == NULL -> returning !\n"))
      << output;
  EXPECT_NE(std::string::npos, output.find("the call KDNInfoUtil::GetComponentName failed")) << output;
  EXPECT_EQ(output.size() - std::string("destroyed 00000000000\n").size(), output.rfind("destroyed 00000000000\n"))
      << output;
}

}  // namespace
