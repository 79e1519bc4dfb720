// The demo end to end through real processes, as the README runs it:
// host/demo/run-demo.sh seeds the demo store in a fresh folder with the peer's
// admin personality (which writes the schema beside it) and runs the shipped
// demo script through the host program from that folder, the peer as its SOAP
// client and file-transfer program: log in through the login dialog, find the
// bike in the query dialog, load its structure from the result line's context
// menu (the product tree and the exchange folder checked against the store),
// show it in a PDM window, check the bike out from the PDM window's context
// menu (its document, read-only since the load, becomes writable), change its
// description in the product tree, update PDM through the update header and
// the update-parameters dialog (the vault gets the bike's new file version),
// check it in again from the product tree (read-only again); then a document
// created through "Create in PDM" and found by a query, the bike's structure
// duplicated under new numbers and updated to PDM (each new document under
// its new number and holding the document it was copied from, the new bike
// found by a query), and the wheel's structure
// handed in from outside through the listener while the session serves (a
// web page the listener does not allow refused); log out. The session ends
// in a clean state and nothing the user read is a catalogue key, an internal
// error or a source file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;
using kdn_host_test::RunProgram;

// The demo fixture's password of the user "demo" (run-demo.sh's default).
const char* const kDemoPassword = "demo-Passw0rd";

class HostDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = kdn_host_test::NewPrivateFolder("kdn-host-demo");
    ASSERT_FALSE(m_Root.empty());
    // Nothing of the test's environment may steer the demo.
    for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_SCHEMA_FILE", "KDN_PDM_PEER_DIR",
                               "KDN_DEMO_PASSWORD", "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT"})
      m_Env.Unset(pcName);
  }
  void TearDown() override {
    std::error_code Ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, Ignored);
  }

  kdn_test::EnvGuard m_Env;
  std::string m_Root;
};

TEST_F(HostDemo, TheDemoScriptRunsAgainstTheDemoStore) {
  const std::string Folder = m_Root + "/demo";
  const kdn_host_test::ProgramRun Run =
      RunProgram({"/bin/sh", kdn_test::SourceDir() + "/host/demo/run-demo.sh", kdn_host_test::ProgramDir() + "/..",
                  Folder},
                 m_Root + "/output.txt");
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Window = "BIKE-100 (logged in as demo, database: DemoDB)";
  const std::string XMap = Folder + "/xmap";
  EXPECT_EQ(LinesStartingWith(Run.output, {"= "}),
            (std::vector<std::string>{
                "= ok: \"Log in\" picked",
                "= ok: \"User\" typed in \"Log in to PDM\"",
                "= ok: \"Password\" typed in \"Log in to PDM\" from a file",
                "= ok: \"Database\" typed in \"Log in to PDM\"",
                "= ok: \"Log in to PDM\" as the user sees it, 5 lines",
                "= ok: OK pressed in \"Log in to PDM\": logged in",
                "= ok: the session is logged in",
                "= ok: \"Query\" picked",
                "= ok: \"CAD Product\" of \"Object type\" selected in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"Number\" typed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: OK pressed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"PDM Query (logged in as demo, database: DemoDB)\" as the user sees it, 10 lines",
                "= ok: \"Load structure\" chosen in the menu of row 0 (BIKE-100) of the list in \"PDM Query (logged in as demo, database: DemoDB)\": 16 products loaded (Bike.CATProduct), 10 files downloaded",
                "= ok: the information list is empty",
                "= ok: 1 window",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: 12 entries in the exchange folder " + XMap,
                "= ok: clean state",
                "= ok: row 0 (BIKE-100) of the list selected in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"Open in new PDM window\" pressed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: 2 windows, 1 PDM window",
                "= ok: 1 root, 1 node shown in BIKE-100 (logged in as demo, database: DemoDB)",
                "= ok: \"PDM Query (logged in as demo, database: DemoDB)\" closed",
                "= ok: \"Check out\" picked in the context menu of BIKE-100 in BIKE-100 (logged in as demo, database: DemoDB): BIKE-100 checked out",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: Description of the root product (Bike.CATProduct) set to \"City bike, red\"",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: the root product selected in Bike.CATProduct",
                "= ok: \"Update PDM\" picked",
                "= ok: \"Update PDM\" as the user sees it, 7 lines",
                "= ok: \"Create new versions\" on in \"Update PDM\"",
                "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM",
                "= ok: \"Update PDM\" as the user sees it, 9 lines",
                "= ok: \"Close\" pressed in \"Update PDM\"",
                "= ok: the information list is empty",
                "= ok: 13 file versions in the vault, consistent",
                "= ok: the root product selected in Bike.CATProduct",
                "= ok: \"Check in\" picked: BIKE-100 checked in",
                "= ok: 16 products in the tree of Bike.CATProduct",
                "= ok: the information list is empty",
                "= ok: \"Create in PDM\" picked",
                "= ok: \"Create in PDM\" as the user sees it, 4 lines",
                "= ok: OK pressed in \"Create in PDM\"",
                "= ok: \"Number\" typed in \"Create a PDM item\"",
                "= ok: \"Name\" typed in \"Create a PDM item\"",
                "= ok: OK pressed in \"Create a PDM item\": DOC-161 created",
                "= ok: the information list is empty",
                "= ok: \"Query\" picked",
                "= ok: \"Document\" of \"Object type\" selected in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"Number\" typed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: OK pressed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"PDM Query (logged in as demo, database: DemoDB)\" as the user sees it, 10 lines",
                "= ok: \"PDM Query (logged in as demo, database: DemoDB)\" closed",
                "= ok: \"PDM/Duplicate structure\" picked in the context menu of the root product in Bike.CATProduct",
                "= ok: \"Old part numbers (* for any text)\" typed in \"Duplicate structure\"",
                "= ok: \"New part numbers (* for the same text)\" typed in \"Duplicate structure\"",
                "= ok: \"Apply rule\" pressed in \"Duplicate structure\"",
                "= ok: \"Duplicate structure\" as the user sees it, 30 lines",
                "= ok: OK pressed in \"Duplicate structure\": 16 products loaded (NEW-BIKE-100.CATProduct)",
                "= ok: the information list is shown, 3 lines",
                "= ok: 4 windows, 2 PDM windows",
                "= ok: 16 products in the tree of NEW-BIKE-100.CATProduct",
                "= ok: the root product selected in NEW-BIKE-100.CATProduct",
                "= ok: \"Update PDM\" picked",
                "= ok: \"Update PDM\" as the user sees it, 16 lines",
                "= ok: \"Update\" pressed in \"Update PDM\": NEW-TUBE-111, NEW-LUG-112, NEW-BLADE-116 and 7 more checked out, 10 documents created in PDM",
                "= ok: \"Update PDM\" as the user sees it, 27 lines",
                "= ok: \"Close\" pressed in \"Update PDM\"",
                "= ok: the information list is empty",
                "= ok: 108 lines of the store, consistent",
                "= ok: \"Query\" picked",
                "= ok: \"CAD Product\" of \"Object type\" selected in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"Number\" typed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: OK pressed in \"PDM Query (logged in as demo, database: DemoDB)\"",
                "= ok: \"PDM Query (logged in as demo, database: DemoDB)\" as the user sees it, 10 lines",
                "= ok: \"PDM Query (logged in as demo, database: DemoDB)\" closed",
                "= ok: served the session until told to stop: 3 products loaded (WheelAssy.CATProduct)",
                "= ok: 5 windows, 2 PDM windows",
                "= ok: 3 products in the tree of WheelAssy.CATProduct",
                "= ok: clean state",
                "= ok: Yes queued for the next box (1 answer queued)",
                "= ok: \"Log out\" picked: logged out",
                "= ok: the session is logged out",
                "= ok: clean state",
            }))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"kdn-host: "}).back(), "kdn-host: 84 of 84 actions succeeded");
  // What the user read: the password as stars, the bike as the query's
  // result line, the PDM window showing it.
  EXPECT_EQ(Run.output.find(kDemoPassword), std::string::npos);
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump dialog KDNLoginDialog"),
            (std::vector<std::string>{"> dump dialog KDNLoginDialog", "  dialog \"Log in to PDM\"",
                                      "    User: \"demo\" *", "    Password: \"*************\"",
                                      "    Database: \"DemoDB\" *", "    [OK] [Cancel]",
                                      "= ok: \"Log in to PDM\" as the user sees it, 5 lines"}))
      << Run.output;
  EXPECT_NE(Run.output.find("\n      row 0: \"BIKE-100\" icon I_KdnPdmObject16x16, \"BIKE-100\", \"Bike\", \"Preliminary\"\n"),
            std::string::npos)
      << Run.output;
  // Shown without the colour of a modified object: the load left the bike
  // as the vault keeps it.
  EXPECT_NE(Run.output.find("\n  BIKE-100 {I_KdnPdmObject}\n"), std::string::npos) << Run.output;
  // The user reads what happened, never the session's internals: no
  // command, dialog or event by its class, no widget's notification, no
  // widget tree, no trace.
  for (const char* pcInternal : {"  command started: ", "  command ended: ", "  dialog built: ", "  dialog shown: ",
                                 "  dialog destroyed: ", "  event: ", "  notification ", "debug off", "KDNSessionStateNotif",
                                 "KDN_PDM_WINDOW_TYPE", "write switch", "  multilist \"", "  editor \"", "  label \""})
    EXPECT_EQ(Run.output.find(pcInternal), std::string::npos) << pcInternal << "\n" << Run.output;
  // The load from the result line's menu ended within its action, nothing
  // else shown meanwhile (the information list it built stayed empty and
  // unseen), and left no command live; the bike's whole structure stands
  // in the product tree, each instance placed as PDM says and linked to its
  // PDM relation, each reference to its file object; the bell has no CAD
  // document and so no instance. The documents stand as their files placed
  // them, so the synchronisation moved nothing: none is modified. Nothing is
  // checked out, so the site's documents are all read-only.
  const std::string Load = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, Load).size(), 2u) << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump state"),
            (std::vector<std::string>{"> dump state", "= ok: clean state"}))
      << Run.output;
  const std::string Id = " @(1 0 0 0 1 0 0 0 1 ";
  const std::vector<std::string> Below = {
      "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110",
      "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111",
      "      Tube.2 -> TUBE-111 (Tube.CATPart)" + Id + "0 200 0) read-only rel=DEMO-R112 file=DEMO-T111",
      "      Lug.1 -> LUG-112 (Lug.CATPart)" + Id + "0 100 0) read-only rel=DEMO-R113 file=DEMO-T112",
      "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct)" + Id + "400 0 0) read-only rel=DEMO-R114 file=DEMO-P115",
      "        Blade.1 -> BLADE-116 (Blade.CATPart)" + Id + "0 -50 0) read-only rel=DEMO-R116 file=DEMO-T116",
      "        Blade.2 -> BLADE-116 (Blade.CATPart)" + Id + "0 50 0) read-only rel=DEMO-R117 file=DEMO-T116",
      "        Lug.2 -> LUG-112 (Lug.CATPart)" + Id + "0 0 100) read-only rel=DEMO-R118 file=DEMO-T112",
      "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct)" + Id + "-500 0 0) read-only rel=DEMO-R120 file=DEMO-P120",
      "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
      "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
      "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct)" + Id + "500 0 0) read-only rel=DEMO-R121 file=DEMO-P120",
      "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
      "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
      "    Saddle.1 -> SADDLE-130 (Saddle.CATPart)" + Id + "0 0 600) read-only rel=DEMO-R130 file=DEMO-T130",
      "= ok: 16 products in the tree of Bike.CATProduct"};
  // The product tree with the bike's own line first.
  const auto Tree = [&Below](const std::string& iEcho, const std::string& iBike) {
    std::vector<std::string> Lines = {"> " + iEcho, "  BIKE-100 (Bike.CATProduct)" + iBike + " file=DEMO-P100"};
    Lines.insert(Lines.end(), Below.begin(), Below.end());
    return Lines;
  };
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump product"), Tree("dump product", " read-only")) << Run.output;
  // Checked out from the PDM window, the bike's document is writable (the
  // rest stays read-only); the changed description makes it modified; after
  // the update and the check-in it is read-only again, saved.
  const std::string DumpBike = "dump product Bike.CATProduct";
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, DumpBike, 1), Tree(DumpBike, "")) << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, DumpBike, 2), Tree(DumpBike, " dirty")) << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, DumpBike, 3), Tree(DumpBike, " read-only")) << Run.output;
  // The check-out and the check-in each ended within their action with
  // nothing else shown, their summaries saying what PDM did.
  for (const char* pcPick : {"contextmenu pdm \"BIKE-100 (logged in as demo, database: DemoDB)\" BIKE-100 \"Check out\"",
                             "header KDNGenWksCtxUnclaimCmdHdr"})
    EXPECT_EQ(kdn_host_test::ActionOf(Run.output, pcPick).size(), 2u) << pcPick << "\n" << Run.output;
  // The update header was picked as the toolbar shows it, without the
  // schema's redoUpdateKDNWindowButtonAvailability; the dialog listed the
  // bike's document and, after Update, its upload, its options then
  // greyed and the verdict shown.
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog", 2),
            (std::vector<std::string>{
                "> dump dialog KDNUpdateParamsDialog", "  dialog \"Update PDM\"",
                "    list: columns \"File\", \"Part number\", \"PDM object\", \"Product structure\", \"Locked by\", "
                "\"State\", \"Session state\", \"Operation\", \"Result\"",
                "      row 0: \"Bike.CATProduct\", \"BIKE-100\", \"BIKE-100\", \"BIKE-100 \", \"demo\", \"\", "
                "\"Modified\", \"Update \", \"Success\"",
                "    text: (read-only)", "      | File Bike.CATProduct uploaded.",
                "    [x] Create new versions (disabled)", "    [x] Move relations to the current versions (disabled)",
                "    The action succeeded.", "    [Update (disabled)] [Close]",
                "= ok: \"Update PDM\" as the user sees it, 9 lines"}))
      << Run.output;
  // The vault the user dumped: the bike's new file version 2 is the latest,
  // beside its first; every other file kept its one version.
  const std::vector<std::string> VaultDump = kdn_host_test::ActionOf(Run.output, "dump vault");
  std::vector<std::string> Bike;
  for (const std::string& Line : VaultDump) {
    if (Line.rfind("  file DEMO-P100 ", 0) != 0) continue;
    const bool bLatest = Line.size() > 7 && Line.compare(Line.size() - 7, 7, " latest") == 0;
    Bike.push_back(Line.substr(0, Line.find(" sha256 ")) + (bLatest ? " latest" : ""));
  }
  EXPECT_EQ(Bike, (std::vector<std::string>{"  file DEMO-P100 Bike.CATProduct version 1",
                                            "  file DEMO-P100 Bike.CATProduct version 2 latest"}))
      << Run.output;
  EXPECT_EQ(VaultDump.back(), "= ok: 13 file versions in the vault, consistent") << Run.output;
  // Nothing the user read is a catalogue key: no menu entry's name, no
  // message key, no title key.
  for (const char* pcKey : {"SubMenuStr", ".Title", "KDNUI.", "KDNMessageUtil.", "KDNUserMessages."})
    EXPECT_EQ(Run.output.find(pcKey), std::string::npos) << pcKey << "\n" << Run.output;
  // Every file of the structure in the exchange folder, byte for byte as the
  // vault keeps it, and nothing set aside.
  std::set<std::string> Vault;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder + "/peer.db.vault", Ignored))
    if (Entry.is_regular_file()) Vault.insert(kdn_host_test::ReadBytes(Entry.path().string()));
  std::vector<std::string> CatiaFiles;
  for (const auto& Entry : std::filesystem::directory_iterator(XMap, Ignored)) {
    const std::string Name = Entry.path().filename().string();
    EXPECT_EQ(Name.rfind("KDNBACKUP_", 0), std::string::npos) << Name;
    if (Name.find(".CAT") == std::string::npos) continue;
    CatiaFiles.push_back(Name);
    EXPECT_EQ(Vault.count(kdn_host_test::ReadBytes(Entry.path().string())), 1u) << Name;
  }
  std::sort(CatiaFiles.begin(), CatiaFiles.end());
  // The bike's files as loaded, and beside them its duplicate's, as the
  // rename tool saved them and the update uploaded them.
  EXPECT_EQ(CatiaFiles,
            (std::vector<std::string>{"Bike.CATProduct", "Blade.CATPart", "ForkAssy.CATProduct", "FrameAssy.CATProduct",
                                      "Hub.CATPart", "Lug.CATPart", "NEW-BIKE-100.CATProduct", "NEW-BLADE-116.CATPart",
                                      "NEW-FORK-115.CATProduct", "NEW-FRAME-110.CATProduct", "NEW-HUB-122.CATPart",
                                      "NEW-LUG-112.CATPart", "NEW-RIM-121.CATPart", "NEW-SADDLE-130.CATPart",
                                      "NEW-TUBE-111.CATPart", "NEW-WHEEL-120.CATProduct", "Rim.CATPart",
                                      "Saddle.CATPart", "Tube.CATPart", "WheelAssy.CATProduct"}));
  // The login dialog read the password from a file only its owner can read.
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(Folder + "/demo-password.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The roads after the main road. The new document, found by the query
  // with the name it was given; the duplicate's documents, each a new item
  // of the store with its file, related as the bike's are; the structure
  // handed in from outside: the web page refused, the wheel loaded.
  EXPECT_NE(Run.output.find("\n      row 0: \"DOC-161\" icon I_KdnPdmObject16x16, \"DOC-161\", \"Wheel data sheet\""),
            std::string::npos)
      << Run.output;
  // The duplicate's new bike, found by the query with its new number.
  EXPECT_NE(Run.output.find("\n      row 0: \"NEW-BIKE-100\" icon I_KdnPdmObject16x16, \"NEW-BIKE-100\""),
            std::string::npos)
      << Run.output;
  // The client and the serving session are two programs writing to one
  // output, so the session's request line may come before or after the
  // client's answer: each program's lines are compared in their own order.
  EXPECT_EQ(LinesStartingWith(Run.output, {"client: "}),
            (std::vector<std::string>{
                "client: the listener refused the web page http://elsewhere.example (HTTP 403)",
                "client: the listener handed the structure to the session, which loaded it (OK)"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  request "}),
            (std::vector<std::string>{"  request KDNToCatiaCmd with KdnToCatia.xml: KDNToCatiaCmd finished"}))
      << Run.output;
  EXPECT_NE(kdn_host_test::ReadBytes(Folder + "/listener-console.txt")
                .find("refused: origin http://elsewhere.example not allowed"),
            std::string::npos);
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dump product WheelAssy.CATProduct"),
            (std::vector<std::string>{"> dump product WheelAssy.CATProduct",
                                      "  WHEEL-120 (WheelAssy.CATProduct) read-only file=DEMO-P120",
                                      "    Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121",
                                      "    Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
                                      "= ok: 3 products in the tree of WheelAssy.CATProduct"}))
      << Run.output;
  // Nothing the user read is an internal error, a source file or a raw
  // message of the server.
  for (const char* pcRaw : {"Internal error", ".cpp", "NO_OBJECTS_FOUND", "SESSION_TIMEOUT"})
    EXPECT_EQ(Run.output.find(pcRaw), std::string::npos) << pcRaw << "\n" << Run.output;

  // The store holds the bike unlocked again.
  const kdn_host_test::ProgramRun Dump =
      RunProgram({kdn_host_test::ProgramDir() + "/KDNPdmPeer", "admin", "sqlite:" + Folder + "/peer.db", "dump"},
                 m_Root + "/dump.txt");
  ASSERT_EQ(Dump.iExitCode, 0) << Dump.output;
  const size_t iBike = Dump.output.find("item DEMO-P100 ");
  ASSERT_NE(iBike, std::string::npos) << Dump.output;
  EXPECT_EQ(Dump.output.substr(iBike, Dump.output.find('\n', iBike) - iBike).find("locked"), std::string::npos)
      << Dump.output;
  // Beside the seeded items: the new document and the ten new CAD documents
  // of the duplicate, each with its file; the bike's own relations stay, and
  // the duplicate's thirteen relate the new documents alone.
  const std::vector<std::string> Items = LinesStartingWith(Dump.output, {"item N-"});
  ASSERT_EQ(Items.size(), 11u) << Dump.output;
  EXPECT_EQ(Items[0], "item N-000001 Document generation 1 current locked by demo");
  for (size_t i = 1; i < Items.size(); i++) EXPECT_NE(Items[i].find(" files 1"), std::string::npos) << Items[i];
  // Each new item carries its number in item_number: the document its
  // name, the duplicate's documents their new part numbers.
  std::vector<std::string> Numbers;
  for (const std::string& Line : LinesStartingWith(Dump.output, {"attr N-"}))
    if (Line.find(" item_number = ") != std::string::npos) Numbers.push_back(Line.substr(Line.find(" = ") + 3));
  std::sort(Numbers.begin(), Numbers.end());
  EXPECT_EQ(Numbers, (std::vector<std::string>{"DOC-161", "NEW-BIKE-100", "NEW-BLADE-116", "NEW-FORK-115",
                                               "NEW-FRAME-110", "NEW-HUB-122", "NEW-LUG-112", "NEW-RIM-121",
                                               "NEW-SADDLE-130", "NEW-TUBE-111", "NEW-WHEEL-120"}))
      << Dump.output;
  // Each of the duplicate's documents holds the CAD document it was copied
  // from, as the update told the server: the item of its old number.
  std::map<std::string, std::string> KeyOfNumber, NumberOfKey;
  for (const std::string& Line : LinesStartingWith(Dump.output, {"attr "})) {
    const size_t iAt = Line.find(" item_number = ");
    if (iAt == std::string::npos) continue;
    const std::string Key = Line.substr(5, iAt - 5), Number = Line.substr(iAt + 15);
    KeyOfNumber[Number] = Key;
    NumberOfKey[Key] = Number;
  }
  std::map<std::string, std::string> Origins;
  for (const std::string& Line : LinesStartingWith(Dump.output, {"info N-"})) {
    const size_t iAt = Line.find(" OriginatedFromCad = ");
    if (iAt != std::string::npos) Origins[NumberOfKey[Line.substr(5, iAt - 5)]] = Line.substr(iAt + 21);
  }
  std::map<std::string, std::string> ExpectedOrigins;
  for (const std::string& Number : Numbers)
    if (Number.rfind("NEW-", 0) == 0) ExpectedOrigins[Number] = KeyOfNumber[Number.substr(4)];
  ASSERT_EQ(ExpectedOrigins.size(), 10u) << Dump.output;
  EXPECT_EQ(Origins, ExpectedOrigins) << Dump.output;
  EXPECT_EQ(LinesStartingWith(Dump.output, {"relation DEMO-"}).size(), 16u) << Dump.output;
  const std::vector<std::string> Copies = LinesStartingWith(Dump.output, {"relation R-"});
  EXPECT_EQ(Copies.size(), 13u) << Dump.output;
  for (const std::string& Line : Copies) EXPECT_EQ(Line.find("DEMO-"), std::string::npos) << Line;
}

// The demo needs a fresh folder: an existing one is refused before anything
// is seeded.
TEST_F(HostDemo, AnExistingFolderIsRefused) {
  const kdn_host_test::ProgramRun Run =
      RunProgram({"/bin/sh", kdn_test::SourceDir() + "/host/demo/run-demo.sh", kdn_host_test::ProgramDir() + "/..",
                  m_Root},
                 m_Root + "/output.txt");
  EXPECT_EQ(Run.iExitCode, 2) << Run.output;
  EXPECT_NE(Run.output.find("exists already"), std::string::npos) << Run.output;
  EXPECT_FALSE(std::filesystem::exists(m_Root + "/peer.db"));
}

}  // namespace
