// CATIA's product tree as the navigator shows it, through the host against
// the peer on its SQLite store seeded from the demo fixture: after the
// bike's structure is loaded every product node carries the PDM status the
// server computes for its document (the text after the node's own, the
// short help, the status mask over the icon), and a check-out from the
// product tree's header changes the checked-out part's status only; the
// products of a process document's product list show no PDM status.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_decoration_test {

using kdn_host_test::ActionOf;
using kdn_host_test::Joined;

// The bike's tree after its load: every document checked in, at version 1.
const char* const kDecorationLoaded = R"(> dump decoration Bike.CATProduct
  BIKE-100 (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [BIKE-100 - PDM version 1, checked in] ui-active depth=1
    FrameAssy.1 (FRAME-110) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [FrameAssy.1 (FRAME-110) - PDM version 1, checked in] depth=0
      Tube.1 (TUBE-111) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Tube.1 (TUBE-111) - PDM version 1, checked in] depth=0
      Tube.2 (TUBE-111) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Tube.2 (TUBE-111) - PDM version 1, checked in] depth=0
      Lug.1 (LUG-112) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Lug.1 (LUG-112) - PDM version 1, checked in] depth=0
      ForkAssy.1 (FORK-115) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [ForkAssy.1 (FORK-115) - PDM version 1, checked in] depth=0
        Blade.1 (BLADE-116) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Blade.1 (BLADE-116) - PDM version 1, checked in] depth=0
        Blade.2 (BLADE-116) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Blade.2 (BLADE-116) - PDM version 1, checked in] depth=0
        Lug.2 (LUG-112) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Lug.2 (LUG-112) - PDM version 1, checked in] depth=0
    WheelAssy.1 (WHEEL-120) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [WheelAssy.1 (WHEEL-120) - PDM version 1, checked in] depth=0
      Rim.1 (RIM-121) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Rim.1 (RIM-121) - PDM version 1, checked in] depth=0
      Hub.1 (HUB-122) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Hub.1 (HUB-122) - PDM version 1, checked in] depth=0
    WheelAssy.2 (WHEEL-120) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [WheelAssy.2 (WHEEL-120) - PDM version 1, checked in] depth=0
      Rim.1 (RIM-121) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Rim.1 (RIM-121) - PDM version 1, checked in] depth=0
      Hub.1 (HUB-122) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Hub.1 (HUB-122) - PDM version 1, checked in] depth=0
    Saddle.1 (SADDLE-130) (version 1, checked in) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 [Saddle.1 (SADDLE-130) - PDM version 1, checked in] depth=0
= ok: 16 nodes in the product tree of Bike.CATProduct
)";

// The rim's document after its check-out (both of its instances show it).
const char* const kDecorationRimCheckedOut =
    "(version 1, checked out) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 "
    "+icons/I_KdnCheckedOut.bmp@12,12/1 [Rim.1 (RIM-121) - PDM version 1, checked out by you] depth=0";

class HostDecoration : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pStore.reset(new kdn_host_test::DemoStore());
    ASSERT_TRUE(m_pStore->SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_pStore->PasswordFile();
    // The installation's images, one in each place the tree looks: the
    // gears under icons/normal, the checked-out mask under icons, the
    // checked-in mask directly in the folder.
    const std::string Graphic = m_pStore->Root() + "/graphic";
    for (const char* pcImage :
         {"icons/normal/I_PRDGearsMask.bmp", "icons/I_KdnCheckedOut.bmp", "I_KdnCheckedIn.bmp", "icons/I_IsSoft.bmp"}) {
      const std::filesystem::path Path = std::filesystem::path(Graphic) / pcImage;
      std::filesystem::create_directories(Path.parent_path());
      kdn_test::WriteFile(Path.string(), "BM");
    }
    m_Env.Set("CATGraphicPath", Graphic);
  }
  std::unique_ptr<kdn_host_test::DemoStore> m_pStore;
  std::string m_PasswordFile;
  kdn_test::EnvGuard m_Env;
};

TEST_F(HostDecoration, TheProductTreeShowsEachProductsPdmStatusAfterTheLoadAndAfterACheckOut) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                             "LoadStructure",
                             "close KDNQueryDialog", "dump decoration Bike.CATProduct",
                             "select product Bike.CATProduct WheelAssy.1/Rim.1", "header KDNGenWksClaimCmdHdr",
                             "wait command 20", "dump decoration Bike.CATProduct", "answer Yes",
                             "command KDNLogoutCmd", "expect loggedout", "dump decoration Bike.CATProduct",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Loaded = ActionOf(Run.output, "dump decoration Bike.CATProduct", 1);
  const std::vector<std::string> CheckedOut = ActionOf(Run.output, "dump decoration Bike.CATProduct", 2);
  EXPECT_EQ(Joined(Loaded), kDecorationLoaded) << Run.output;
  // Only the rim's two nodes change.
  std::vector<std::string> Expected = Loaded;
  for (std::string& Line : Expected)
    if (Line.find(" Rim.1 (RIM-121) ") != std::string::npos)
      Line = Line.substr(0, Line.find("(version")) + kDecorationRimCheckedOut;
  EXPECT_EQ(Joined(CheckedOut), Joined(Expected)) << Run.output;
  EXPECT_EQ(std::count_if(CheckedOut.begin(), CheckedOut.end(),
                          [](const std::string& iLine) { return iLine.find("checked out by you") != std::string::npos; }),
            2);
  // Logged out, the tree shows no PDM status: the node's own text, no short
  // help, the gears alone.
  const std::vector<std::string> LoggedOut = ActionOf(Run.output, "dump decoration Bike.CATProduct", 3);
  EXPECT_EQ(LoggedOut.size(), Loaded.size()) << Run.output;
  if (LoggedOut.size() > 3) {
    EXPECT_EQ(LoggedOut[1], "  BIKE-100 {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 ui-active depth=1");
    EXPECT_EQ(LoggedOut[2], "    FrameAssy.1 (FRAME-110) {I_PRDProduct} +icons/normal/I_PRDGearsMask.bmp@0,0/1 depth=0");
  }
  for (const std::string& Line : LoggedOut)
    EXPECT_EQ(Line.find("PDM"), std::string::npos) << Line;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A wheel made a flexible sub-assembly shows the soft mask over its icon,
// between the gears and its PDM status; made rigid again, it shows none.
TEST_F(HostDecoration, AFlexibleSubAssemblyShowsTheSoftMask) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                             "LoadStructure",
                             "close KDNQueryDialog", "edit flexible Bike.CATProduct WheelAssy.1 on",
                             "dump decoration Bike.CATProduct", "edit flexible Bike.CATProduct WheelAssy.1 off",
                             "dump decoration Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "edit flexible Bike.CATProduct WheelAssy.1 on").back(),
            "= ok: WheelAssy.1 in Bike.CATProduct is a flexible sub-assembly")
      << Run.output;
  auto Wheels = [&](int iNth) {
    std::vector<std::string> Found;
    for (const std::string& Line : ActionOf(Run.output, "dump decoration Bike.CATProduct", iNth))
      if (Line.find(" WheelAssy.") != std::string::npos) Found.push_back(Line.substr(0, Line.find(" [")));
    return Found;
  };
  EXPECT_EQ(Wheels(1),
            (std::vector<std::string>{"    WheelAssy.1 (WHEEL-120) (version 1, checked in) {I_PRDProduct} "
                                      "+icons/normal/I_PRDGearsMask.bmp@0,0/1 +icons/I_IsSoft.bmp@0,0/1 "
                                      "+I_KdnCheckedIn.bmp@12,12/1",
                                      "    WheelAssy.2 (WHEEL-120) (version 1, checked in) {I_PRDProduct} "
                                      "+icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1"}))
      << Run.output;
  EXPECT_EQ(Wheels(2)[0],
            "    WheelAssy.1 (WHEEL-120) (version 1, checked in) {I_PRDProduct} "
            "+icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A process planner makes a new process document and inserts the loaded
// bike and a robot resource into its product list: while logged in, the
// bike keeps its gears and PDM status, the process's own products show
// none, and the robot shows its type's icon.
TEST_F(HostDecoration, AProcessDocumentsResourcesShowTheirIconsAndNoPdmStatus) {
  std::vector<std::string> Lines =
      kdn_host_test::DemoStructureLoaded(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"local new Process", "process insert Process1.CATProcess Bike.CATProduct",
                             "process resource Process1.CATProcess ROBOT-1 I_ResourceRobot",
                             "fails process insert Bike.CATProduct Process1.CATProcess",
                             "dump decoration Process1.CATProcess", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "local new Process").back(),
            "= ok: new document Process1.CATProcess in a window of its own")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "process insert Process1.CATProcess Bike.CATProduct").back(),
            "= ok: BIKE-100 (Bike.CATProduct) inserted into the product list of Process1.CATProcess as "
            "BIKE-100.1")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "process resource Process1.CATProcess ROBOT-1 I_ResourceRobot").back(),
            "= ok: resource ROBOT-1 inserted into the product list of Process1.CATProcess as ROBOT-1.1, "
            "shown with the icon I_ResourceRobot")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails process insert Bike.CATProduct Process1.CATProcess").back(),
            "= failed as expected: Bike.CATProduct is no process document")
      << Run.output;

  const std::vector<std::string> Tree = ActionOf(Run.output, "dump decoration Process1.CATProcess");
  ASSERT_GE(Tree.size(), 5u) << Run.output;
  // The product list and the robot lie in the process document: no mask, no
  // PDM text or short help although the session is logged in; the robot
  // shows the icon of its type. The bike's document is no process document:
  // its product keeps the gears and the status the server gives it.
  EXPECT_EQ(Tree[1], "  ProductList {I_PRDProduct} ui-active depth=1") << Run.output;
  EXPECT_EQ(Tree[2],
            "    BIKE-100.1 (BIKE-100) (version 1, checked in) {I_PRDProduct} "
            "+icons/normal/I_PRDGearsMask.bmp@0,0/1 +I_KdnCheckedIn.bmp@12,12/1 "
            "[BIKE-100.1 (BIKE-100) - PDM version 1, checked in] depth=0")
      << Run.output;
  EXPECT_EQ(Tree[Tree.size() - 2], "    ROBOT-1.1 (ROBOT-1) {I_ResourceRobot} depth=0") << Run.output;
  EXPECT_EQ(Tree.back(), "= ok: " + std::to_string(Tree.size() - 2) + " nodes in the product tree of Process1.CATProcess")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;

  // An icon is named, never a path: the script is refused before it runs.
  const kdn_host_test::ProgramRun Refused =
      m_pStore->RunHost(std::vector<std::string>{"process resource Process1.CATProcess ROBOT-2 icons/I_Robot"});
  EXPECT_EQ(Refused.iExitCode, 2) << Refused.output;
  EXPECT_NE(Refused.output.find("the icon icons/I_Robot is no icon's name"), std::string::npos) << Refused.output;
}

}  // namespace kdn_host_decoration_test
