// The reference properties of a product of the real structure from the
// KdnInfo entries of its PDM object: written, recorded in the
// reference-attribute cache for the cache-mode comparison, or left alone, by
// permission, latest version, direction, document state, node type,
// synchronisation context and whether the reference was checked before; the
// part number is never changed here, a BOM standard part keeps it; CR-LF and
// LF line ends compare equal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncPropsFixture.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_refprops_test {

using kdn_test::Narrow;
using kdn_test::Outcome;

// The helpers turn the state after a call into short strings, so that one comparison shows value,
// flags and cache together. The context stack, the write switch and the attribute cache are
// reached through static calls and belong to the process, not to the fixture, so TearDown has to
// put them back.
class SyncRefProps : public kdn_sync_props::SyncPropsTest {
 protected:
  void TearDown() override {
    // "none" is the text of an empty context stack. The loop is needed because two of the tests
    // end with the load context still pushed, and a failed ASSERT between a push and its pop
    // leaves one behind too.
    while (Context() != "none") {
      CATUnicodeString usContext;
      KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
    }
    KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE);
    // A recorded entry left here would appear in the next test's Cache() text, and it refers to a
    // product of this test's structure; it goes before the base class tears down.
    KDNSyncUtil::ResetRefCatiaAttrInformation();
    kdn_sync_props::SyncPropsTest::TearDown();
  }
  // The object with those KdnInfo entries, "Catia" in their names standing
  // for the session's CAD environment string.
  static KDNIPdmNode_var Object(const std::string& iKey, std::string iEntries) {
    // Env starts with the attribute's opening and has no closing quote, so the rest of the name
    // stays: name="CatiaNomenclature" becomes the environment string followed by Nomenclature.
    // Values that contain "Catia" do not match, nor do names such as "KdnIsEditAllowed".
    const std::string Env = "name=\"" + Narrow(KDNPdmSessionUtil::GetCadEnvironmentString());
    // The search goes on behind the inserted text. If the environment string itself starts with
    // "Catia", searching from At again would find the same place for ever. The 11 characters
    // replaced are name=" (6) and Catia (5).
    for (size_t At = iEntries.find("name=\"Catia"); At != std::string::npos;
         At = iEntries.find("name=\"Catia", At + Env.size()))
      iEntries.replace(At, 11, Env);
    return PdmObjectXml(iKey, iEntries);
  }
  static std::string Context() {
    CATUnicodeString usContext;
    KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
    return Narrow(usContext);
  }
  // The cache as "<name>|<CATIA value>|<PDM value>|<part number>; ...".
  static std::string Cache(unsigned char bReset = FALSE) {
    // The four lists run in parallel and count from 1: position i of each belongs to the same
    // recorded difference.
    CATListValCATUnicodeString Names, CatiaValues, PdmValues;
    CATListValCATBaseUnknown_var Products;
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a string. With bReset TRUE the entries are still handed out here, and
    // the cache is empty afterwards.
    EXPECT_EQ(S_OK, KDNSyncUtil::GetRefCatiaAttrInformation(&Names, &CatiaValues, &PdmValues, &Products, bReset));
    std::string Text;
    for (int i = 1; i <= Names.Size(); i++) {
      // An entry whose object has no product interface gives a null handle; it is shown as "?"
      // instead of being called.
      const CATIProduct_var spProduct(Products[i]);
      Text += Narrow(Names[i]) + "|" + Narrow(CatiaValues[i]) + "|" + Narrow(PdmValues[i]) + "|" +
              (!!spProduct ? Narrow(spProduct->GetPartNumber()) : "?") + "; ";
    }
    return Text;
  }
  // Reads the flag kept at the reference's node, not the bChecked result of a single step; the two
  // are set apart in these tests.
  static bool Checked(const CATIProduct_var& iReference) {
    CATBoolean bChecked = FALSE;
    EXPECT_EQ(S_OK, Psn(iReference)->GetReferenceCatiaAttrsChecked(&bChecked));
    return bChecked != FALSE;
  }
  static std::string Nomenclature(const CATIProduct_var& iReference) {
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, CATIPrdProperties_var(iReference)->GetNomenclature(usValue));
    return Narrow(usValue);
  }
  // A failing ASSERT leaves this helper but not the calling test, which then runs on with the old
  // nomenclature.
  static void SetNomenclature(const CATIProduct_var& iReference, const char* iValue) {
    ASSERT_EQ(S_OK, CATIPrdProperties_var(iReference)->SetNomenclature(iValue));
  }
};

// One property through SetReferenceProperty: what becomes of it.
TEST_F(SyncRefProps, APropertyIsWrittenRecordedOrLeftAlone) {
  // A row holds the whole starting state and the one string expected after the call. For example,
  // "CATIA 0 1 cache: NOMENCLATURE|CATIA|PDM|PART-A; " means that the old value stayed, nothing
  // was modified, the property counted as checked and one difference was recorded.
  struct Row {
    const char* name;
    const char* property;
    bool onSub;                 // SUB (a CATProduct) instead of PART-A (a CATPart)
    const char* catiaValue;     // the nomenclature before
    const char* entries;        // the KdnInfo entries of the PDM object
    // dirty is handed to the call as an argument; the document's own state is not touched for it.
    // For a dirty part outside a load, the rows give: unchecked is recorded with the switch on or
    // off, checked is written with the switch on, and checked with the switch off is left alone. A
    // dirty CATProduct or archive with the switch on is written even when unchecked.
    bool dirty, writeSwitch, checkedBefore;
    // "loadStructure" and "newKdnNode" make a dirty, unchecked part be written with the switch
    // off; another name, "somethingElse", gives the same result as no context at all.
    const char* context;        // pushed, or null
    // With this setting on, the value is written where check-out is allowed on the latest version
    // even though editing is not. It is left alone if both permissions are false, or if both are
    // true but the version is not the latest.
    bool mappingOnlyCurrent;    // session "AttrMappingOnlyForCurrentFiles"
    const char* expected;       // "<nomenclature> <modified> <checked flag> cache: <entries>"
    // The default lets the other rows leave this member out.
    bool archive = false;       // SUB is the root of a structure archive (type "RVQArchive")
  } const Rows[] = {
      {"untouched-document-written", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\">PDM</v>", false, false, false, nullptr, false, "PDM 1 1 cache: "},
      {"equal-left-alone", "Nomenclature", false, "PDM", "<v name=\"CatiaNomenclature\">PDM</v>", true, false, false,
       nullptr, false, "PDM 0 0 cache: "},
      {"crlf-equals-lf", "Nomenclature", false, "two\r\nlines", "<v name=\"CatiaNomenclature\">two\nlines</v>", false,
       false, false, nullptr, false, "two\r\nlines 0 0 cache: "},
      {"letter-case-differs", "Nomenclature", false, "pdm", "<v name=\"CatiaNomenclature\">PDM</v>", false, false,
       false, nullptr, false, "PDM 1 1 cache: "},
      {"cad-to-pdm-left-alone", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\" direction=\"CadToPdm\">PDM</v>", false, false, false, nullptr, false,
       "CATIA 0 0 cache: "},
      {"pdm-to-cad-written", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\" direction=\"PdmToCad\">PDM</v>", false, false, false, nullptr, false,
       "PDM 1 1 cache: "},
      {"no-entry-left-alone", "Nomenclature", false, "CATIA", "<v name=\"CatiaDefinition\">PDM</v>", true, false,
       false, nullptr, false, "CATIA 0 0 cache: "},
      {"dirty-part-recorded", "Nomenclature", false, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>", true, false,
       false, nullptr, false, "CATIA 0 1 cache: NOMENCLATURE|CATIA|PDM|PART-A; "},
      {"dirty-part-switch-on-recorded", "Nomenclature", false, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>", true,
       true, false, nullptr, false, "CATIA 0 1 cache: NOMENCLATURE|CATIA|PDM|PART-A; "},
      {"dirty-part-switch-on-checked-written", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\">PDM</v>", true, true, true, nullptr, false, "PDM 1 1 cache: "},
      {"dirty-part-checked-not-recorded-again", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\">PDM</v>", true, false, true, nullptr, false, "CATIA 0 0 cache: "},
      {"dirty-product-switch-on-written", "Nomenclature", true, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>",
       true, true, false, nullptr, false, "PDM 1 1 cache: "},
      {"dirty-product-recorded", "Nomenclature", true, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>", true, false,
       false, nullptr, false, "CATIA 0 1 cache: NOMENCLATURE|CATIA|PDM|SUB; "},
      {"dirty-in-load-written", "Nomenclature", false, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>", true, false,
       false, "loadStructure", false, "PDM 1 1 cache: "},
      {"dirty-in-new-node-written", "Nomenclature", false, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>", true,
       false, false, "newKdnNode", false, "PDM 1 1 cache: "},
      {"dirty-in-other-context-recorded", "Nomenclature", false, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>",
       true, false, false, "somethingElse", false, "CATIA 0 1 cache: NOMENCLATURE|CATIA|PDM|PART-A; "},
      {"current-files-no-permission", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\">PDM</v><v name=\"KdnIsEditAllowed\">false</v>"
       "<v name=\"KdnIsCheckOutAllowed\">false</v><v name=\"KdnIsLatestVersion\">true</v>",
       false, false, false, nullptr, true, "CATIA 0 0 cache: "},
      {"current-files-check-out-allowed", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\">PDM</v><v name=\"KdnIsEditAllowed\">false</v>"
       "<v name=\"KdnIsCheckOutAllowed\">true</v><v name=\"KdnIsLatestVersion\">true</v>",
       false, false, false, nullptr, true, "PDM 1 1 cache: "},
      {"current-files-not-latest", "Nomenclature", false, "CATIA",
       "<v name=\"CatiaNomenclature\">PDM</v><v name=\"KdnIsEditAllowed\">true</v>"
       "<v name=\"KdnIsCheckOutAllowed\">true</v><v name=\"KdnIsLatestVersion\">false</v>",
       false, false, false, nullptr, true, "CATIA 0 0 cache: "},
      {"dirty-archive-switch-on-written", "Nomenclature", true, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>",
       true, true, false, nullptr, false, "PDM 1 1 cache: ", true},
      {"dirty-archive-recorded", "Nomenclature", true, "CATIA", "<v name=\"CatiaNomenclature\">PDM</v>", true,
       false, false, nullptr, false, "CATIA 0 1 cache: NOMENCLATURE|CATIA|PDM|SUB; ", true},
      {"part-number-never-changed", "PartNumber", false, "CATIA", "<v name=\"CatiaPartNumber\">PART-X</v>", false,
       false, false, nullptr, false, "CATIA 0 1 cache: "},
      {"part-number-recorded", "PartNumber", false, "CATIA", "<v name=\"CatiaPartNumber\">PART-X</v>", true, false,
       false, nullptr, false, "CATIA 0 1 cache: PARTNUMBER|PART-A|PART-X|PART-A; "},
  };
  // Numbers the PDM objects P1, P2 and so on, so that no row builds its object under the key of an
  // earlier one.
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The rows share one fixture, and a session is stored further down only for rows that need a
    // setting. Without this reset a row without settings would run under those of the row before
    // it.
    ResetSessionState();
    KDNSessionAttrs Session;
    if (r.mappingOnlyCurrent) Session.push_back({"AttrMappingOnlyForCurrentFiles", "true"});
    if (r.archive) Session.push_back({"UseArchives", "true"});
    if (!Session.empty()) StoreSession(Session);
    // The call takes a pointer to the handle; a local copy keeps the fixture's own handle out of
    // its reach.
    CATIProduct_var spReference = r.onSub ? m_S.spSubRef : m_S.spPartARef;
    if (r.archive) {
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(spReference, TRUE, "SUB-archive.zip"));
      CATUnicodeString usType;
      ASSERT_EQ(S_OK, Psn(spReference)->GetPsnNodeType(&usType, NULL, NULL, NULL));
      // The archive rows expect the same strings as the plain CATProduct rows, so they would pass
      // unnoticed if the mark had not taken effect. The node type is therefore confirmed first.
      ASSERT_EQ(Narrow(usType), "RVQArchive");
    }
    SetNomenclature(spReference, r.catiaValue);
    // Set for FALSE as well as TRUE, like the write switch below: both outlast a row, and a row
    // with checkedBefore would otherwise change the result of later ones.
    ASSERT_EQ(S_OK, Psn(spReference)->SetReferenceCatiaAttrsChecked(r.checkedBefore));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(r.writeSwitch));
    if (r.context) ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(r.context));
    const KDNIPdmNode_var spNode = Object("P" + std::to_string(++iRow), r.entries);
    unsigned char bModified = FALSE, bChecked = FALSE;
    EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::SetReferenceProperty(spNode, r.property, r.dirty, &spReference,
                                                                  &bModified, &bChecked)),
              "ok");
    // Cache(TRUE) also empties the cache, so the next row starts with none. The flags are unsigned
    // char, which std::to_string prints as the digits 0 and 1, not as characters.
    EXPECT_EQ(Nomenclature(spReference) + " " + std::to_string(bModified) + " " + std::to_string(bChecked) +
                  " cache: " + Cache(TRUE),
              r.expected);
    // The expected string starts with the nomenclature even in the PartNumber rows, so the part
    // number needs its own check. In "part-number-never-changed" PDM has PART-X, the property
    // counts as checked, and PART-A stays.
    EXPECT_EQ(Narrow(spReference->GetPartNumber()), r.onSub ? "SUB" : "PART-A");
    // The context is taken off within the row, since the rows without one expect an empty stack.
    if (r.context) {
      CATUnicodeString usContext;
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
    }
  }
}

// In BOM mode a standard part keeps a part number PDM has another one for:
// nothing written, nothing recorded; without the marker it is recorded.
TEST_F(SyncRefProps, ABomStandardPartKeepsItsPartNumberUnrecorded) {
  m_SchemaXml.Add("<standardPartUserDefPropAttribute name=\"IsStandardPart\"/>");
  InstallSchema();
  StoreSession({{"UseBomPartStructure", "true"}});
  // If BOM mode were not on, the marker would have no say and the "true" pass would fail for a
  // misleading reason.
  ASSERT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  const KDNIPdmNode_var spNode = Object("P1", "<v name=\"CatiaPartNumber\">PART-X</v>");
  // Both passes differ in the marker alone, so the second shows that the silence of the first
  // comes from it and not from the setup.
  for (const char* pcMarker : {"true", "false"}) {
    SCOPED_TRACE(pcMarker);
    SetUserProperty(m_S.spPartARef, "IsStandardPart", pcMarker);
    // A dirty part already checked is not recorded again, so the flag has to be cleared for the
    // "false" pass to show its entry.
    ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->SetReferenceCatiaAttrsChecked(FALSE));
    CATIProduct_var spReference = m_S.spPartARef;
    unsigned char bModified = FALSE, bChecked = FALSE;
    // The dirty argument is TRUE because an untouched document records no part number difference,
    // with or without a marker.
    EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::SetReferenceProperty(spNode, "PartNumber", TRUE, &spReference,
                                                                  &bModified, &bChecked)),
              "ok");
    // "00 " stands for not modified, not checked and an empty cache; "01 " is followed by the one
    // recorded difference.
    EXPECT_EQ(std::to_string(bModified) + std::to_string(bChecked) + " " + Cache(TRUE),
              std::string(pcMarker) == "true" ? "00 " : "01 PARTNUMBER|PART-A|PART-X|PART-A; ");
  }
}

// All properties of a reference: a dirty part outside a load records every
// difference once and marks the reference checked; the next run with the
// writing of standard properties on writes them; a load writes them at once
// and leaves the document modified.
TEST_F(SyncRefProps, AReferenceIsRecordedOnceThenWritten) {
  // The edit permission is needed, since without that entry nothing would be set. The part number
  // equals that of PART-A and so adds no cache entry, and the user property lists pair Colour with
  // blue by position.
  const KDNIPdmNode_var spNode = Object(
      "P1",
      "<v name=\"KdnIsEditAllowed\">true</v><v name=\"CatiaNomenclature\">N-PDM</v>"
      "<v name=\"CatiaDefinition\">D-PDM</v><v name=\"CatiaRevision\">B</v>"
      "<v name=\"CatiaDescriptionReference\">R-PDM</v><v name=\"CatiaPartNumber\">PART-A</v>"
      "<v name=\"CatiaUDPNames\">{Colour}</v><v name=\"CatiaUDPValues\">{blue}</v>"
      "<v name=\"CatiaUDPDisplayNames\"></v>");
  const CATIPrdProperties_var spProps(m_S.spPartARef);
  // Gives the revision a CATIA value, so that one entry shows both sides, A|B; the other
  // properties start empty and show nothing between the first two bars.
  ASSERT_EQ(S_OK, spProps->SetRevision("A"));
  CATIProduct_var spInstance = m_S.spPartA1;
  // The switch is on from the start, and the first run records all the same, because the part has
  // not been checked yet.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spNode, &spInstance)), "ok");
  // Read without reset, so that the same text after the second run proves that nothing was added
  // to it.
  EXPECT_EQ(Cache(), "NOMENCLATURE||N-PDM|PART-A; DEFINITION||D-PDM|PART-A; REVISION|A|B|PART-A; "
                     "DESCRIPTIONREFERENCE||R-PDM|PART-A; ");
  EXPECT_TRUE(Checked(m_S.spPartARef));
  // The user property is not written in the recording run and has no cache entry either; it
  // arrives with the second run.
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Colour"), "<none>");
  // Recorded once: a second run on the checked reference writes.
  m_S.pPartADoc->SetDirty(FALSE);
  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spNode, &spInstance)), "ok");
  // Emptied this time, so that the check after the load sees what the load itself records.
  EXPECT_EQ(Cache(TRUE), "NOMENCLATURE||N-PDM|PART-A; DEFINITION||D-PDM|PART-A; REVISION|A|B|PART-A; "
                         "DESCRIPTIONREFERENCE||R-PDM|PART-A; ");
  EXPECT_EQ(Nomenclature(m_S.spPartARef), "N-PDM");
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, spProps->GetRevision(usValue));
  EXPECT_EQ(Narrow(usValue), "B");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Colour"), "blue");
  // The dirty flag was cleared before the second run, so it is that run's writing that set it
  // again.
  EXPECT_TRUE(m_S.pPartADoc->IsDirty());

  // In a load, an unchecked reference is written at once.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
  // With the switch off and the flag cleared, neither can be the reason for the writing that
  // follows; what remains is the load context.
  ASSERT_EQ(S_OK, Psn(m_S.spSubRef)->SetReferenceCatiaAttrsChecked(FALSE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  m_S.pSubDoc->SetDirty(FALSE);
  CATIProduct_var spSub = m_S.spSub1;
  // The instance goes in, and the values land on its reference, SUB, which the checks below read.
  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spNode, &spSub)), "ok");
  EXPECT_EQ(Cache(), "");
  EXPECT_EQ(Nomenclature(m_S.spSubRef), "N-PDM");
  EXPECT_EQ(UserProperty(m_S.spSubRef, "Colour"), "blue");
  // The PDM object says PART-A here, so there was a difference: it was neither written nor, as the
  // empty cache shows, recorded.
  EXPECT_EQ(Narrow(m_S.spSubRef->GetPartNumber()), "SUB");
  EXPECT_TRUE(Checked(m_S.spSubRef));
  EXPECT_TRUE(m_S.pSubDoc->IsDirty());
}

// An object the user may not edit gets nothing written or recorded (unless
// the schema maps attributes of read-only nodes too); a product without a
// loaded reference is passed over, which the single step refuses.
TEST_F(SyncRefProps, NoPermissionOrNoReferenceSetsNothing) {
  const std::string Entries = "<v name=\"CatiaNomenclature\">N-PDM</v>";
  CATIProduct_var spInstance = m_S.spPartA1, spBroken = m_S.spMissing1;
  // nullptr stands for an object without the permission entry, which must count as not allowed.
  // The vector type is spelled out because a braced list of a string literal and nullptr has no
  // common type to deduce.
  for (const char* pcPermission : std::vector<const char*>{"false", nullptr}) {
    SCOPED_TRACE(pcPermission ? pcPermission : "<missing>");
    const KDNIPdmNode_var spNode = Object(
        std::string("N") + (pcPermission ? pcPermission : "x"),
        Entries + (pcPermission ? std::string("<v name=\"KdnIsEditAllowed\">") + pcPermission + "</v>" : ""));
    // In a load a permitted value is written at once, so an unchanged nomenclature here can be put
    // down to the permission.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
    EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spNode, &spInstance)), "ok");
    CATUnicodeString usContext;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
    EXPECT_EQ(Nomenclature(m_S.spPartARef), "");
    EXPECT_EQ(Cache(), "");
    // A refused run must not mark the reference, because a checked one would no longer have its
    // differences recorded.
    EXPECT_FALSE(Checked(m_S.spPartARef));
  }
  m_SchemaXml.Add("<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"true\"/></settings>");
  InstallSchema();
  KDNGlobVarsUtil::ReleaseProcessState();
  // The entries match those of the loop's "false" pass, so the new schema setting accounts for the
  // value being written now.
  const KDNIPdmNode_var spReadOnly = Object("RO", Entries + "<v name=\"KdnIsEditAllowed\">false</v>");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spReadOnly, &spInstance)), "ok");
  EXPECT_EQ(Nomenclature(m_S.spPartARef), "N-PDM");

  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spReadOnly, &spBroken)), "ok");
  unsigned char bModified = FALSE, bChecked = FALSE;
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::SetReferenceProperty(spReadOnly, "Nomenclature", FALSE, &spBroken,
                                                                &bModified, &bChecked)),
            "HResultFailedERR_1001 KDNPsnTreeUtil::GetReferencePsnNode");
  // Property names are matched with their letter case: "nomenclature" is neither a standard nor a
  // user-defined property and stops at the assertion, although the cache shows names in capitals.
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::SetReferenceProperty(spReadOnly, "nomenclature", FALSE, &spInstance,
                                                                &bModified, &bChecked)),
            kdn_test::kAssertionFailed + "bIsUdpProperty || SyncIsStdProperty(usPropertyName)");
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::SetReferenceProperty(spReadOnly, "Nomenclature", FALSE, &spInstance,
                                                                nullptr, &bChecked)),
            kdn_test::kAssertionFailed + "pbModified != NULL");
  // A null PDM handle is reported as a missing interface, while a null pointer to the product
  // handle, as below, fails an assertion; the two give different error codes.
  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(KDNIPdmNode_var(), &spInstance)),
            "NoInterfaceERR_1002 spIPdmNode");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetReferenceProperties(spReadOnly, nullptr)),
            kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL");
}

// Single properties by name: the part number is never set; reading takes the
// reference's properties; the cache is handed out and emptied on request.
TEST_F(SyncRefProps, SingleValuesAndTheCache) {
  CATIProduct_var spReference = m_S.spPartARef;
  // The result is "ok" although nothing is set, so a caller cannot tell from it that the part
  // number was passed over. A name outside the standard properties, such as "Source" below, is
  // refused instead.
  EXPECT_EQ(Outcome(KDNSyncUtil::SetCatiaNodeRefPropValue("PartNumber", "OTHER", &spReference)), "ok");
  EXPECT_EQ(Narrow(m_S.spPartARef->GetPartNumber()), "PART-A");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetCatiaNodeRefPropValue("Definition", "D\nE", &spReference)), "ok");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetCatiaNodeRefPropValue("Source", "x", &spReference)),
            kdn_test::kAssertionFailed + "SyncIsStdProperty(usPropertyName)");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetCatiaNodeRefPropValue("Definition", "x", nullptr)),
            kdn_test::kAssertionFailed + "pspIProductOnReference != NULL");
  CATUnicodeString usValue;
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetCatiaNodeRefPropValue(m_S.spPartARef, "Definition", &usValue)), "ok");
  EXPECT_EQ(Narrow(usValue), "D\nE");
  // The part number can be read through the same call as the other properties, even though setting
  // it has no effect.
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetCatiaNodeRefPropValue(m_S.spPartARef, "PartNumber", &usValue)), "ok");
  EXPECT_EQ(Narrow(usValue), "PART-A");
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetCatiaNodeRefPropValue(m_S.spPartARef, "Definition", nullptr)),
            kdn_test::kAssertionFailed + "pusPropertyValue != NULL");

  // Two differences recorded; handed out without reset, then only emptied.
  const KDNIPdmNode_var spNode = Object("P1", "<v name=\"CatiaNomenclature\">N</v><v name=\"CatiaRevision\">R</v>");
  // Both differences are recorded for one reference: the single step reports through bChecked but
  // does not set the flag at the node, or "Revision" would be left alone after "Nomenclature".
  for (const char* pcProperty : {"Nomenclature", "Revision"}) {
    unsigned char bModified = FALSE, bChecked = FALSE;
    ASSERT_EQ(S_OK, KDNSyncUtilTestAccess::SetReferenceProperty(spNode, pcProperty, TRUE, &spReference, &bModified,
                                                                &bChecked));
  }
  EXPECT_EQ(Cache(), "NOMENCLATURE||N|PART-A; REVISION||R|PART-A; ");
  // The four lists may be null when the caller just wants the cache emptied.
  EXPECT_EQ(Outcome(KDNSyncUtil::GetRefCatiaAttrInformation(nullptr, nullptr, nullptr, nullptr, TRUE)), "ok");
  EXPECT_EQ(Cache(), "");
}

}  // namespace sync_refprops_test
