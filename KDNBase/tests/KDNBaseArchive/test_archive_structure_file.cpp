// The structure file: written from a product tree (golden text), read back
// into the archive model, queried, and the time stamps of its non-CATIA
// files.

#include <fcntl.h>
#include <sys/stat.h>

#include "ArchiveTestSupport.h"
#include "CATError.h"

namespace {

// Twelve numbers: three axis vectors of three numbers each, then the shift. Written out they
// become sixteen, with a 0 after each axis vector and a 1 after the shift, so the 10 in kShifted
// ends up as "10 0 0 1" in the Matrix text.
const std::vector<double> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
const std::vector<double> kShifted{1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0};

// ROOT with SUB.1 (identity) and a part "P&<1>" placed directly (shifted,
// renamed); SUB holds the same part again (identity). The part's document
// lies in another folder.
CATIProduct_var MakeTree(const std::string& iFolder) {
  // mkdir creates one level only, so iFolder itself has to exist. The results are not looked at,
  // so a folder that is already there is no obstacle.
  mkdir((iFolder + "/work").c_str(), 0700);
  mkdir((iFolder + "/elsewhere").c_str(), 0700);
  // The name carries characters that need escaping in XML, and the file name carries a two-byte
  // UTF-8 letter and a space, so the golden text covers escaping and byte-exact output together.
  CATIProduct_var spPart = ArcNewReference("Part", "P&<1>", iFolder + "/elsewhere/P\xC3\xA4rt 1.CATPart");
  CATIProduct_var spSub = ArcNewReference("Product", "SUB", iFolder + "/work/SUB.CATProduct");
  CATIProduct_var spRoot = ArcNewReference("Product", "ROOT", iFolder + "/work/ROOT.CATProduct");
  // Without a name argument the instance name is the part number plus a running number, here
  // "P&<1>.1". The last ArcPlace below passes its own name instead.
  ArcPlace(spSub, spPart, kIdentity);
  // SUB goes into the root before the part does. The Child entries in kGolden follow this order,
  // so swapping the two calls breaks the golden comparison.
  ArcPlace(spRoot, spSub, kIdentity);
  ArcPlace(spRoot, spPart, kShifted, "P's \"1\"");
  return spRoot;
}

// Compared byte for byte, including the blanks in "Part Id = " and the empty Key. The part is
// placed twice but has one Part element; each placement shows up as a Child instead. FILENAME
// holds the bare file name, so the two different folders from MakeTree leave no trace. A root
// without a father gets an empty ParentPartnumber and InAssembly 0.
const char* const kGolden =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
    "<RVQArchive Version=\"1.0\" CreatedBy=\"KDN\" Key=\"\" >\n"
    "  <Root ParentPartnumber=\"\" InAssembly=\"0\">\n"
    "    <PartData>\n"
    "      <AttributeList>\n"
    "        <Attribute Name=\"PARTNUMBER\">ROOT</Attribute>\n"
    "        <Attribute Name=\"FILENAME\">ROOT.CATProduct</Attribute>\n"
    "      </AttributeList>\n"
    "    </PartData>\n"
    "    <Children>\n"
    "      <Child ChildId=\"SUB\" InstanceName=\"SUB.1\" Matrix=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\">\n"
    "      </Child>\n"
    "      <Child ChildId=\"P&amp;&lt;1&gt;\" InstanceName=\"P&apos;s &quot;1&quot;\" "
    "Matrix=\"1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1\">\n"
    "      </Child>\n"
    "    </Children>\n"
    "  </Root>\n"
    "  <Part Id = \"SUB\">\n"
    "    <PartData>\n"
    "      <AttributeList>\n"
    "        <Attribute Name=\"PARTNUMBER\">SUB</Attribute>\n"
    "        <Attribute Name=\"FILENAME\">SUB.CATProduct</Attribute>\n"
    "      </AttributeList>\n"
    "    </PartData>\n"
    "    <Children>\n"
    "      <Child ChildId=\"P&amp;&lt;1&gt;\" InstanceName=\"P&amp;&lt;1&gt;.1\" "
    "Matrix=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\">\n"
    "      </Child>\n"
    "    </Children>\n"
    "  </Part>\n"
    "  <Part Id = \"P&amp;&lt;1&gt;\">\n"
    "    <PartData>\n"
    "      <AttributeList>\n"
    "        <Attribute Name=\"PARTNUMBER\">P&amp;&lt;1&gt;</Attribute>\n"
    "        <Attribute Name=\"FILENAME\">P\xC3\xA4rt 1.CATPart</Attribute>\n"
    "      </AttributeList>\n"
    "    </PartData>\n"
    "    <Children>\n"
    "    </Children>\n"
    "  </Part>\n"
    "</RVQArchive>\n";

// Also compared byte for byte, so a changed line break matters as much as a changed element. The
// reader is more lenient than these rules: kRich has a second Root and an Attribute without the
// required Name, and is still read successfully.
const char* const kGoldenDTD =
    "<!ELEMENT RVQArchive (Root,Part*,NonCatia*,Table*)>\n<!ATTLIST RVQArchive Version CDATA #IMPLIED>\n"
    "<!ATTLIST RVQArchive CreatedBy CDATA #IMPLIED>\n<!ATTLIST RVQArchive Key CDATA #IMPLIED>\n"
    "<!ELEMENT Root (PartData,Children)>\n<!ATTLIST Root ParentPartnumber CDATA #IMPLIED>\n"
    "<!ATTLIST Root InAssembly CDATA #IMPLIED>\n<!ELEMENT Part (PartData,Children)>\n"
    "<!ATTLIST Part Id CDATA #REQUIRED>\n<!ELEMENT PartData (AttributeList,ModelInfos?,FeatureList?)>\n"
    "<!ELEMENT AttributeList (Attribute*)>\n<!ELEMENT Attribute (#PCDATA)>\n"
    "<!ATTLIST Attribute Name CDATA #REQUIRED>\n<!ELEMENT ModelInfos (Attribute*)>\n"
    "<!ELEMENT FeatureList (Feature*)>\n<!ELEMENT Feature (Attribute*)>\n<!ELEMENT Children (Child*)>\n"
    "<!ELEMENT Child (#PCDATA)>\n<!ATTLIST Child ChildId CDATA #REQUIRED>\n"
    "<!ATTLIST Child InstanceName CDATA #REQUIRED>\n<!ATTLIST Child Matrix CDATA #IMPLIED>\n"
    "<!ELEMENT NonCatia (NonCatiaData)>\n<!ATTLIST NonCatia Id CDATA #REQUIRED>\n"
    "<!ATTLIST NonCatia InExtraDir CDATA #IMPLIED>\n<!ELEMENT NonCatiaData (AttributeList)>\n"
    "<!ELEMENT Table (TableData)>\n<!ATTLIST Table Id CDATA #REQUIRED>\n<!ELEMENT TableData (AttributeList)>\n";

// A structure file with every element the reader knows, and the traps of
// the format: whitespace after an Attribute before an empty one, a Child
// outside Children, an Attribute without a Name, a second Root, a Table
// after the non-CATIA entries.
const char* const kRich =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
    "<RVQArchive Version=\"1.0\" CreatedBy=\"KDN\" Key=\"\" >\n"
    "  <Root ParentPartnumber=\"OLD\" InAssembly=\"1\"><PartData><AttributeList/></PartData></Root>\n"
    "  <Root ParentPartnumber=\"ASSY\" InAssembly=\"1\">\n"
    "    <PartData>\n"
    "      <AttributeList>\n"
    "        <Attribute Name=\"PARTNUMBER\">ROOT</Attribute>\n"
    "        <Attribute Name=\"FILENAME\">ROOT.CATProduct</Attribute>\n"
    "        <Attribute Name=\"CGRFILENAME\"></Attribute>\n"
    "        <Attribute>no name</Attribute>\n"
    "      </AttributeList>\n"
    "    </PartData>\n"
    "    <Child ChildId=\"LOST\" InstanceName=\"x\" Matrix=\"\"/>\n"
    "    <Children><Child ChildId=\"A\" InstanceName=\"A.1\" Matrix=\"1 0\">text</Child></Children>\n"
    "  </Root>\n"
    "  <Part Id = \"A\">\n"
    "    <PartData>\n"
    "      <AttributeList><Attribute Name=\"FILENAME\">A &amp; B.CATPart</Attribute>\n"
    "        <Attribute Name=\"CGRFILENAME\">A.cgr</Attribute></AttributeList>\n"
    "      <ModelInfos><Attribute Name=\"Mass\">2</Attribute></ModelInfos>\n"
    "      <FeatureList><Feature><Attribute Name=\"Hole\">3</Attribute></Feature></FeatureList>\n"
    "    </PartData>\n"
    "    <Children/>\n"
    "  </Part>\n"
    "  <Part Id = \"B\"><PartData><AttributeList><Attribute Name=\"FILENAME\">B.CATPart</Attribute>"
    "</AttributeList></PartData><Children/></Part>\n"
    "  <NonCatia Id = \"n1\" InExtraDir=\"0\"><NonCatiaData><AttributeList>"
    "<Attribute Name=\"FILENAME\">N1.txt</Attribute></AttributeList></NonCatiaData></NonCatia>\n"
    "  <NonCatia Id = \"e1\" InExtraDir=\"1\"><NonCatiaData><AttributeList>"
    "<Attribute Name=\"FILENAME\">E1.pdf</Attribute></AttributeList></NonCatiaData></NonCatia>\n"
    "  <NonCatia Id = \"n2\"><NonCatiaData><AttributeList>"
    "<Attribute Name=\"FILENAME\">N2.txt</Attribute></AttributeList></NonCatiaData></NonCatia>\n"
    "  <NonCatia Id = \"empty\" InExtraDir=\"\"><NonCatiaData><AttributeList>"
    "<Attribute Name=\"FILENAME\"></Attribute></AttributeList></NonCatiaData></NonCatia>\n"
    "  <Table Id=\"t\"><TableData><AttributeList><Attribute Name=\"FILENAME\">T.xls</Attribute>"
    "</AttributeList></TableData></Table>\n"
    "</RVQArchive>\n";

// Adds nothing to ArchiveTest; it gives these tests a suite name of their own. The tests work
// through the global g_KDNArchiveManager, which finds an archive by the path it was read from.
class ArchiveStructureFile : public ArchiveTest {};

TEST_F(ArchiveStructureFile, WriterMatchesTheGoldenTextAndWritesTheDTD) {
  const std::string Path = XmapFile("ROOT.xml");
  // An ASSERT, because the comparisons below make no sense without a written file. The third
  // argument is the folder that receives the DTD, separate from the path of the structure file.
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::WriteStructureFile(MakeTree(m_Outside), Path, m_ExMap));
  EXPECT_EQ(kGolden, kdn_test::ReadFile(Path));
  EXPECT_EQ(kGoldenDTD, kdn_test::ReadFile(XmapFile("RVQArchive.dtd")));

  // Read back: the values as they were before escaping.
  ASSERT_TRUE(g_KDNArchiveManager.Read(Path.c_str()));
  CATListValCATUnicodeString Files, Cgr;
  g_KDNArchiveManager.GetFileNamesAndCgrFileNames(Path.c_str(), Files, Cgr);
  // The parts come in file order and the root comes last, although Root is the first element in
  // the file.
  EXPECT_EQ((std::vector<std::string>{"SUB.CATProduct", "P\xC3\xA4rt 1.CATPart", "ROOT.CATProduct"}), Strings(Files));
  // No CGRFILENAME was written, yet there is one empty entry per file: the two lists stay
  // parallel, so an index in one is valid in the other.
  EXPECT_EQ((std::vector<std::string>{"", "", ""}), Strings(Cgr));
  CATListValCATUnicodeString PartNumbers;
  g_KDNArchiveManager.GetPartAttributes(Path.c_str(), "PARTNUMBER", PartNumbers);
  // This query covers the Part elements only, so "ROOT" is absent, unlike in the file name list
  // above.
  EXPECT_EQ((std::vector<std::string>{"SUB", "P&<1>"}), Strings(PartNumbers));
  const KDNArchive* pArchive = g_KDNArchiveManager.GetArchive(Path.c_str());
  // Guards the pointers used below: on a null pointer the test ends here instead of dereferencing
  // it.
  ASSERT_TRUE(pArchive && pArchive->m_pRoot && pArchive->m_pRoot->m_pChildren);
  ASSERT_EQ(2u, pArchive->m_pRoot->m_pChildren->m_Children.size());
  EXPECT_EQ("P's \"1\"", Narrow(pArchive->m_pRoot->m_pChildren->m_Children[1]->m_usInstanceName));
  EXPECT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1", Narrow(pArchive->m_pRoot->m_pChildren->m_Children[1]->m_usMatrix));
  EXPECT_EQ("", Narrow(g_KDNArchiveManager.GetParentPartNumber(Path.c_str())));
}

TEST_F(ArchiveStructureFile, ParentAndNonCatiaFilesComeFromTheSessionAndTheArchiveReadBefore) {
  const std::string Path = XmapFile("ROOT.xml");
  kdn_test::WriteFile(Path, kRich);
  // The read must come before the write: it puts into the manager the parent "ASSY" and the
  // non-CATIA entries that the writer takes over, since the session knows neither.
  ASSERT_TRUE(g_KDNArchiveManager.Read(Path.c_str()));
  CATIProduct_var spRoot = ArcNewReference("Product", "ROOT", m_Outside + "/ROOT.CATProduct");

  // No father in the session: the parent of the archive read before.
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::WriteStructureFile(spRoot, Path, m_ExMap));
  std::string Text = kdn_test::ReadFile(Path);
  // The search text has Root directly after the line break. With a parent the element stands
  // unindented, whereas kGolden, without a parent, has two blanks before it.
  EXPECT_NE(Text.find("\n<Root ParentPartnumber=\"ASSY\" InAssembly=\"1\">\n"), std::string::npos) << Text;
  // The Id is now the file name: the entry was read with Id "e1" and is written with "E1.pdf".
  const std::string Group1 = "  <NonCatia Id = \"E1.pdf\" InExtraDir=\"1\">\n";
  // Spans one whole entry and the start of the next, so it also fixes that N2 is directly followed
  // by N1. The entry n2 had no InExtraDir in kRich and is written with "0".
  const std::string Group0 = "  <NonCatia Id = \"N2.txt\" InExtraDir=\"0\">\n    <NonCatiaData>\n"
                             "      <AttributeList>\n        <Attribute Name=\"FILENAME\">N2.txt</Attribute>\n"
                             "      </AttributeList>\n    </NonCatiaData>\n  </NonCatia>\n"
                             "  <NonCatia Id = \"N1.txt\" InExtraDir=\"0\">";
  // The extra-directory group comes first. If Group1 were absent, find would return npos, the
  // largest value, and the check would fail; an absent Group0 would pass here, which is why the
  // next line looks for it separately.
  EXPECT_LT(Text.find(Group1), Text.find(Group0)) << Text;
  EXPECT_NE(Text.find(Group0), std::string::npos) << Text;

  // Each rewrite after a read reverses the order within a group.
  ASSERT_TRUE(g_KDNArchiveManager.Read(Path.c_str()));
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::WriteStructureFile(spRoot, Path, m_ExMap));
  Text = kdn_test::ReadFile(Path);
  EXPECT_LT(Text.find("\"N1.txt\" InExtraDir=\"0\""), Text.find("\"N2.txt\" InExtraDir=\"0\"")) << Text;

  // A father in the session wins over the archive read before.
  CATIProduct_var spFather = ArcNewReference("Product", "FATHER & SON", m_Outside + "/F.CATProduct");
  // ArcPlace returns the instance below the father. The instance, not the reference spRoot, is
  // handed to the writer, because through it the father can be found.
  CATIProduct_var spRootInFather = ArcPlace(spFather, spRoot, kIdentity);
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::WriteStructureFile(spRootInFather, Path, m_ExMap));
  EXPECT_NE(kdn_test::ReadFile(Path).find("\n<Root ParentPartnumber=\"FATHER &amp; SON\" InAssembly=\"1\">\n"),
            std::string::npos);
}

TEST_F(ArchiveStructureFile, WriterFailuresLeaveTheFilesBefore) {
  const std::string Path = XmapFile("ROOT.xml");
  kdn_test::WriteFile(Path, "the structure file before");

  // A part without a part number below the root: nothing is written.
  CATIProduct_var spRoot = ArcNewReference("Product", "ROOT", m_Outside + "/ROOT.CATProduct");
  CATIProduct_var spNameless = ArcNewReference("Part", "X", m_Outside + "/X.CATPart");
  ArcPlace(spRoot, spNameless, kIdentity);
  // The part number is taken away only after the part has been placed, so the tree is complete and
  // the empty number is its one defect.
  spNameless->SetPartNumber("");
  // Makes sure that the number really is empty; otherwise the failure expected next could have
  // another cause.
  ASSERT_EQ("", Narrow(spNameless->GetPartNumber()));
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::WriteStructureFile(spRoot, Path, m_ExMap)));
  EXPECT_EQ("the structure file before", kdn_test::ReadFile(Path));
  // A result other than 0 means that the DTD does not exist, so the failed call has left neither a
  // new structure file nor a DTD behind.
  EXPECT_NE(0, access(XmapFile("RVQArchive.dtd").c_str(), F_OK));

  // The DTD cannot be written into a missing folder.
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::WriteStructureFile(MakeTree(m_Outside), Path,
                                                                  m_ExMap + "/missing-folder")));
  EXPECT_FALSE(g_KDNArchiveManager.WriteDTD((m_ExMap + "/missing-folder/RVQArchive.dtd").c_str()));
  EXPECT_TRUE(FAILED(KDNArchiveUtilTestAccess::WriteStructureFile(CATIProduct_var(), Path, m_ExMap)));
}

TEST_F(ArchiveStructureFile, EachInstanceKeepsItsOwnPosition) {
  // Two instances of one part below one product: each its own matrix.
  CATIProduct_var spBolt = ArcNewReference("Part", "BOLT", m_Outside + "/BOLT.CATPart");
  CATIProduct_var spRoot = ArcNewReference("Product", "ROOT", m_Outside + "/ROOT.CATProduct");
  CATIProduct_var spFirst = ArcPlace(spRoot, spBolt, kShifted);
  // A quarter turn about the z axis, where x goes to (0, 1, 0) and y to (-1, 0, 0), with a shift
  // of 5 along y. It differs from kShifted in both rotation and shift, so mixed-up instances are
  // noticed.
  CATIProduct_var spSecond = ArcPlace(spRoot, spBolt, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 5, 0});
  std::vector<double> Position;
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::GetProductPosition(spSecond, spRoot, Position));
  EXPECT_EQ((std::vector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 5, 0}), Position);
  // The same vector is passed again still filled, so the call has to replace its content;
  // appending would give 24 numbers and fail the comparison.
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::GetProductPosition(spFirst, spRoot, Position));
  EXPECT_EQ(kShifted, Position);
  // The reference, asked in the product that holds an instance of it.
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::GetProductPosition(spBolt, spRoot, Position));
  EXPECT_EQ(kShifted, Position);

  const std::string Path = XmapFile("ROOT.xml");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::WriteStructureFile(spRoot, Path, m_ExMap));
  const std::string Text = kdn_test::ReadFile(Path);
  EXPECT_NE(Text.find("InstanceName=\"BOLT.1\" Matrix=\"1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1\""), std::string::npos)
      << Text;
  // Traced from the twelve numbers: "0 1 0" plus 0, "-1 0 0" plus 0, "0 0 1" plus 0, then the
  // shift "0 5 0" plus 1.
  EXPECT_NE(Text.find("InstanceName=\"BOLT.2\" Matrix=\"0 1 0 0 -1 0 0 0 0 0 1 0 0 5 0 1\""), std::string::npos)
      << Text;

  // No position: null handles, a context without an instance of the part.
  CATIProduct_var spOther = ArcNewReference("Product", "OTHER", m_Outside + "/OTHER.CATProduct");
  // The position is looked up relative to the given context. The part does have instances, but
  // none below OTHER, so the result is E_FAIL and not an identity matrix.
  EXPECT_EQ(E_FAIL, KDNArchiveUtilTestAccess::GetProductPosition(spFirst, spOther, Position));
  EXPECT_EQ(E_FAIL, KDNArchiveUtilTestAccess::GetProductPosition(CATIProduct_var(), spRoot, Position));
  EXPECT_EQ(E_FAIL, KDNArchiveUtilTestAccess::GetProductPosition(spFirst, CATIProduct_var(), Position));
}

TEST_F(ArchiveStructureFile, NumbersAndEscaping) {
  EXPECT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", Narrow(KDNArchiveUtilTestAccess::ConvertToString(kIdentity)));
  // The numbers are written short but without loss: 0.1 stays "0.1", a third gets sixteen digits,
  // a very small value uses an exponent, and negative zero keeps its sign. The 0 after 2.5e-20 and
  // the final 1 are the inserted fourth column.
  EXPECT_EQ("0.1 -2.5 2.5e-20 0 0.3333333333333333 1 0 0 0 0 1 0 123456.789 0 -0 1",
            Narrow(KDNArchiveUtilTestAccess::ConvertToString({0.1, -2.5, 2.5e-20, 1.0 / 3, 1, 0, 0, 0, 1, 123456.789, 0,
                                                              -0.0})));
  // The five characters special to XML are replaced, while the UTF-8 bytes of the other letters
  // pass through unchanged. The ampersand must not be replaced after the others, or "&lt;" would
  // turn into "&amp;lt;".
  EXPECT_EQ("a&amp;b&lt;c&gt;d&apos;e&quot;f \xC3\xA4\xE2\x82\xAC",
            Narrow(KDNArchiveUtil::EscapeXmlString("a&b<c>d'e\"f \xC3\xA4\xE2\x82\xAC")));
}

TEST_F(ArchiveStructureFile, ReaderFillsTheModelAndTheQueriesAnswerFromIt) {
  const std::string Path = XmapFile("rich.xml");
  kdn_test::WriteFile(Path, kRich);
  ASSERT_TRUE(g_KDNArchiveManager.Read(Path.c_str()));
  const CATUnicodeString usPath(Path.c_str());

  EXPECT_EQ("ASSY", Narrow(g_KDNArchiveManager.GetParentPartNumber(usPath)));  // the last Root
  EXPECT_EQ("ROOT.CATProduct", Narrow(g_KDNArchiveManager.GetRootAttribute(usPath, "FILENAME")));
  // An empty Attribute after another one is empty, not the whitespace between.
  EXPECT_EQ("", Narrow(g_KDNArchiveManager.GetRootAttribute(usPath, "CGRFILENAME")));
  CATListValCATUnicodeString Files, Cgr;
  g_KDNArchiveManager.GetFileNamesAndCgrFileNames(usPath, Files, Cgr);
  // The Table entry is listed after the parts and before the root, while the NonCatia entries are
  // left out. The escaped "A &amp; B" comes back as plain text.
  EXPECT_EQ((std::vector<std::string>{"A & B.CATPart", "B.CATPart", "T.xls", "ROOT.CATProduct"}), Strings(Files));
  // B has no CGRFILENAME at all and the root has an empty one; both give an empty string, so the
  // two cases cannot be told apart here.
  EXPECT_EQ((std::vector<std::string>{"A.cgr", "", "", ""}), Strings(Cgr));

  CATListValCATUnicodeString Extra, Xmap, All;
  g_KDNArchiveManager.GetNonCatiaFilesInExtraDir(usPath, Extra);
  g_KDNArchiveManager.GetNonCatiaFilesInXmap(usPath, Xmap);
  g_KDNArchiveManager.GetNonCatiaAttributes(usPath, "FILENAME", All);
  EXPECT_EQ((std::vector<std::string>{"E1.pdf"}), Strings(Extra));
  // The entry n2 has no InExtraDir attribute and is still listed here: a missing value counts as
  // not being in the extra directory.
  EXPECT_EQ((std::vector<std::string>{"N2.txt", "N1.txt"}), Strings(Xmap));  // last first, empty left out
  // In contrast to the two grouped queries, this one keeps the file order, takes both groups and
  // includes the entry with the empty name.
  EXPECT_EQ((std::vector<std::string>{"N1.txt", "E1.pdf", "N2.txt", ""}), Strings(All));
  // Entries are looked up by FILENAME, not by Id, and upper and lower case matter, as the "e1.pdf"
  // check below shows.
  EXPECT_TRUE(g_KDNArchiveManager.IsNonCatiaInExtraDir(usPath, "E1.pdf"));
  EXPECT_FALSE(g_KDNArchiveManager.IsNonCatiaInExtraDir(usPath, "N2.txt"));
  EXPECT_FALSE(g_KDNArchiveManager.IsNonCatiaInExtraDir(usPath, "e1.pdf"));

  const KDNArchive* pArchive = g_KDNArchiveManager.GetArchive(usPath);
  ASSERT_TRUE(pArchive != nullptr);
  ASSERT_TRUE(pArchive->m_pRoot->m_pPartData != nullptr);
  EXPECT_EQ(3u, pArchive->m_pRoot->m_pPartData->m_Attributes.size());  // the nameless one dropped
  ASSERT_TRUE(pArchive->m_pRoot->m_pChildren != nullptr);
  ASSERT_EQ(1u, pArchive->m_pRoot->m_pChildren->m_Children.size());  // the Child outside Children dropped
  // The matrix is kept as the text found in the file. Two numbers instead of sixteen are accepted,
  // so whoever uses the value cannot rely on its length.
  EXPECT_EQ("1 0", Narrow(pArchive->m_pRoot->m_pChildren->m_Children[0]->m_usMatrix));
  const KDNArchivePartData& A = *pArchive->m_Parts[0]->m_pPartData;
  // The model infos, the features and the part's own attributes are three separate stores. "Hole"
  // belongs to a feature, so asking the part data for it gives an empty string.
  EXPECT_EQ("2", Narrow(KDNArchiveGetAttribute(A.m_ModelInfos, "Mass")));
  ASSERT_EQ(1u, A.m_Features.size());
  EXPECT_EQ("3", Narrow(A.m_Features[0]->GetAttribute("Hole")));
  EXPECT_EQ("", Narrow(A.GetAttribute("Hole")));

  // Removing a non-CATIA file changes the kept archive only.
  g_KDNArchiveManager.RemoveNonCatiaFile(usPath, "N2.txt");
  // The list still holds N2.txt and N1.txt from the earlier query. Emptying it makes the
  // comparison rest on the new answer alone.
  Xmap.RemoveAll();
  g_KDNArchiveManager.GetNonCatiaFilesInXmap(usPath, Xmap);
  EXPECT_EQ((std::vector<std::string>{"N1.txt"}), Strings(Xmap));
  EXPECT_EQ(kRich, kdn_test::ReadFile(Path));

  // A name held by two entries: both go.
  const std::string Twice = XmapFile("twice.xml");
  // An entry without an Id, which the DTD requires; the reader takes it all the same. The text
  // stops right before the file name, so each use below adds its own name and the closing tags.
  const std::string Entry = "<NonCatia InExtraDir=\"0\"><NonCatiaData><AttributeList><Attribute Name=\"FILENAME\">";
  kdn_test::WriteFile(Twice, "<RVQArchive>" + Entry + "D.txt</Attribute></AttributeList></NonCatiaData></NonCatia>" +
                                 Entry + "K.txt</Attribute></AttributeList></NonCatiaData></NonCatia>" + Entry +
                                 "D.txt</Attribute></AttributeList></NonCatiaData></NonCatia></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(Twice.c_str()));
  // The file lists D, K, D. The two D entries are not neighbours, so a removal that stopped at the
  // first match or skipped an entry while erasing would leave more than K.txt.
  g_KDNArchiveManager.RemoveNonCatiaFile(Twice.c_str(), "D.txt");
  Xmap.RemoveAll();
  g_KDNArchiveManager.GetNonCatiaFilesInXmap(Twice.c_str(), Xmap);
  EXPECT_EQ((std::vector<std::string>{"K.txt"}), Strings(Xmap));

  // The extra-directory group is listed last entry first too.
  const std::string Extras = XmapFile("extras.xml");
  const std::string ExtraEntry =
      "<NonCatia InExtraDir=\"1\"><NonCatiaData><AttributeList><Attribute Name=\"FILENAME\">";
  kdn_test::WriteFile(Extras, "<RVQArchive>" + ExtraEntry + "X1.pdf</Attribute></AttributeList></NonCatiaData>"
                                  "</NonCatia>" + ExtraEntry +
                                  "X2.pdf</Attribute></AttributeList></NonCatiaData></NonCatia></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(Extras.c_str()));
  Extra.RemoveAll();
  g_KDNArchiveManager.GetNonCatiaFilesInExtraDir(Extras.c_str(), Extra);
  EXPECT_EQ((std::vector<std::string>{"X2.pdf", "X1.pdf"}), Strings(Extra));

  // Another path, or the path in other letters, has no archive.
  EXPECT_EQ("", Narrow(g_KDNArchiveManager.GetRootAttribute((m_ExMap + "/RICH.xml").c_str(), "FILENAME")));
}

TEST_F(ArchiveStructureFile, FailedReadsKeepTheArchiveReadBefore) {
  const std::string Path = XmapFile("s.xml");
  const CATUnicodeString usPath(Path.c_str());
  kdn_test::WriteFile(Path, kRich);
  ASSERT_TRUE(g_KDNArchiveManager.Read(usPath));
  // The cases fail at different stages. The first and last are not well-formed XML. The TableData
  // case is well-formed but stands in the wrong place, which is refused, whereas the misplaced
  // Child in kRich is merely dropped. A file that declares an entity is refused as a whole.
  const std::vector<std::pair<const char*, std::string>> Bad{
      {"unclosed Part", "<RVQArchive><Root/><Part Id=\"x\"></RVQArchive>"},
      {"TableData outside a Table", "<RVQArchive><TableData><AttributeList/></TableData></RVQArchive>"},
      {"entity declaration", "<!DOCTYPE RVQArchive [<!ENTITY e SYSTEM \"/etc/passwd\">]><RVQArchive>&e;</RVQArchive>"},
      {"not XML", "PK\x03\x04"},
  };
  for (const auto& [What, Text] : Bad) {
    // The bad text goes to the very path whose archive is kept, so the query below would show it
    // if a failed read had cleared or partly replaced that archive.
    kdn_test::WriteFile(Path, Text);
    EXPECT_FALSE(g_KDNArchiveManager.Read(usPath)) << What;
    EXPECT_EQ("ROOT.CATProduct", Narrow(g_KDNArchiveManager.GetRootAttribute(usPath, "FILENAME"))) << What;
  }
  EXPECT_FALSE(g_KDNArchiveManager.Read((m_ExMap + "/missing.xml").c_str()));

  // A second good read replaces the first.
  kdn_test::WriteFile(Path, "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">NEW</Attribute>"
                            "</AttributeList></PartData><Children/></Root></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(usPath));
  EXPECT_EQ("NEW", Narrow(g_KDNArchiveManager.GetRootAttribute(usPath, "FILENAME")));
  CATListValCATUnicodeString Xmap;
  g_KDNArchiveManager.GetNonCatiaFilesInXmap(usPath, Xmap);
  // The new file has no NonCatia entries, and those of kRich are gone: a successful read replaces
  // the archive as a whole and does not merge into it.
  EXPECT_EQ(0, Xmap.Size());
}

TEST_F(ArchiveStructureFile, TimeStampsOfNonCatiaFiles) {
  const std::string Path = XmapFile("s.xml");
  const CATUnicodeString usPath(Path.c_str());
  kdn_test::WriteFile(Path, kRich);
  ASSERT_TRUE(g_KDNArchiveManager.Read(usPath));
  // The files must exist, because a missing one counts as changed. E1.pdf is created in this same
  // folder although its entry has InExtraDir 1. The entry with the empty name has no file and
  // still does not count as changed below.
  for (const char* Name : {"N1.txt", "N2.txt", "E1.pdf"}) kdn_test::WriteFile(XmapFile(Name), Name);

  EXPECT_TRUE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));  // never recorded
  ASSERT_EQ(S_OK, g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usPath));
  EXPECT_FALSE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));

  // A change within the same second is seen too.
  struct stat Status;
  ASSERT_EQ(0, stat(XmapFile("N1.txt").c_str(), &Status));
  // The first element leaves the access time alone; the second starts from the current
  // modification time, so the file's content and the rest of its times stay as they are.
  struct timespec Times[2] = {{0, UTIME_OMIT}, Status.st_mtim};
  // The remainder keeps the nanoseconds in the range utimensat accepts: 999999999 becomes 0 and
  // not 1000000000. In that case the time moves backwards, so a change has to be recognised as any
  // difference, not only as a newer time.
  Times[1].tv_nsec = (Times[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(0, utimensat(AT_FDCWD, XmapFile("N1.txt").c_str(), Times, 0));
  EXPECT_TRUE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));
  ASSERT_EQ(S_OK, g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usPath));
  EXPECT_FALSE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));

  // Paths are compared exactly; a missing file counts as changed.
  EXPECT_NE("", Narrow(g_KDNTimeStampManager.GetTimeStamp(XmapFile("N1.txt").c_str())));
  EXPECT_EQ("", Narrow(g_KDNTimeStampManager.GetTimeStamp(XmapFile("n1.txt").c_str())));
  ASSERT_EQ(0, unlink(XmapFile("E1.pdf").c_str()));
  EXPECT_TRUE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));

  // A name that leads out of the folder is never looked at: it counts as
  // changed and gets no time stamp.
  kdn_test::WriteFile(Path, "<RVQArchive><NonCatia InExtraDir=\"0\"><NonCatiaData><AttributeList>"
                            "<Attribute Name=\"FILENAME\">../outside/secret.txt</Attribute></AttributeList>"
                            "</NonCatiaData></NonCatia></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(usPath));
  // Succeeds although the only name in the archive is passed over, so S_OK does not mean that each
  // listed file has received a time stamp.
  ASSERT_EQ(S_OK, g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usPath));
  EXPECT_TRUE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));
  EXPECT_EQ("", Narrow(g_KDNTimeStampManager.GetTimeStamp((m_ExMap + "/../outside/secret.txt").c_str())));

  // Without an exchange folder nothing can be compared or recorded: the
  // files count as changed and recording fails.
  kdn_test::WriteFile(Path, kRich);
  ASSERT_TRUE(g_KDNArchiveManager.Read(usPath));
  // E1.pdf was deleted above and has to exist again, or the unchanged state needed next could not
  // be reached. N1.txt and N2.txt are still there.
  kdn_test::WriteFile(XmapFile("E1.pdf"), "E1.pdf");
  ASSERT_EQ(S_OK, g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usPath));
  // The starting point for the next step: everything is recorded and unchanged, so the change
  // reported after Uninstall comes from the missing exchange folder alone.
  ASSERT_FALSE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));
  m_Schema.Uninstall();
  EXPECT_TRUE(g_KDNArchiveManager.GetNonCatiaChanged(usPath));
  EXPECT_TRUE(FAILED(g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usPath)));
  // The error state is reached through a static call and outlives this test, so it is cleared
  // after the call that was meant to fail.
  CATError::CATCleanLastError();
}

}  // namespace
