// Product-structure documents: products and instances in the session, their
// files written and read back with the same structure, look-ups by part
// number, and the documents that cannot go while others use them.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIPrdProperties.h"
#include "CATIPrtContainer.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATISpecObject.h"
#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "CATInit.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATProductTestRoot.h"

namespace {

// Drives product documents through the session: the tests create or hand-write documents in a
// temporary folder, drop the session, open the files again and compare what was read with what was
// expected. Most comparisons go through Describe, which walks a product recursively into a text,
// so that one string check covers names, links, properties and nesting; DescribeSession widens
// that to the whole session. The session is state shared by the whole process, which is why tests
// delete it before reading back and the fixture deletes it after each test. CATIA lists count from
// 1, and the lists of children belong to the caller, who deletes them.
CATIProduct_var RootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

// Null when the object is null or not linkable. For an instance this is the document of its
// father, not that of the part it shows, so Describe passes the reference instead.
CATDocument* DocumentOf(const CATBaseUnknown_var& iObject) {
  CATILinkableObject_var spLinkable(iObject);
  return !!spLinkable ? spLinkable->GetDocument() : nullptr;
}

// A text of the structure below a product: one line per product, indented by
// depth: instance name (or "-" for a reference), part number, the file name of
// the reference's document, the nomenclature and the user properties.
void Describe(const CATIProduct_var& iProduct, int iDepth, std::string& ioText) {
  CATUnicodeString name("-");
  // The result is ignored on purpose: the call fails for a reference and leaves the preset "-" in
  // place, which is how a root gets its "- Assembly" line.
  iProduct->GetPrdInstanceName(name);
  CATIProduct_var spRef = iProduct->GetReferenceProduct();
  // A link that could not be read has no reference product; the null document then becomes
  // "[broken]" further down instead of a file name.
  CATDocument* pDocument = !!spRef ? DocumentOf(spRef) : nullptr;
  ioText += std::string(static_cast<size_t>(iDepth) * 2, ' ') + name.ConvertToStdString() + " " +
            iProduct->GetPartNumber().ConvertToStdString() + " [" +
            (pDocument ? pDocument->DisplayName().ConvertToStdString() : std::string("broken")) + "]";
  CATIPrdProperties_var spProps(iProduct);
  // One variable serves both getters, so each result is checked for success before its use;
  // otherwise a failed second call could print the nomenclature again as the instance description.
  CATUnicodeString value;
  if (!!spProps && SUCCEEDED(spProps->GetNomenclature(value)) && value.GetLengthInChar() > 0) ioText += " nom=" + value.ConvertToStdString();
  if (!!spProps && SUCCEEDED(spProps->GetDescriptionInst(value)) && value.GetLengthInChar() > 0) ioText += " inst=" + value.ConvertToStdString();
  CATListValCATUnicodeString names, values;
  if (!!spProps && SUCCEEDED(spProps->ListUserProperties(names, values)))
    for (int i = 1; i <= names.Size(); ++i)
      ioText += " " + names[i].ConvertToStdString() + "=" + values[i].ConvertToStdString();
  ioText += "\n";
  // The walk expands a shared reference once under each of its instances, so a sub-assembly used
  // twice is printed twice. It ends because a structure holds no cycles: AddProduct refuses them,
  // and a link that would close one when files are read stays broken.
  CATListValCATBaseUnknown_var* pChildren = iProduct->GetChildren();
  for (int i = 1; pChildren && i <= pChildren->Size(); ++i) Describe(CATIProduct_var((*pChildren)[i]), iDepth + 1, ioText);
  delete pChildren;
}

std::string Describe(CATDocument* iDocument) {
  std::string text;
  Describe(RootOf(iDocument), 0, text);
  return text;
}

// Gives each test a folder of its own and an empty session to start from. Several tests depend on
// that, as they expect exact default names such as Part1 and exact document counts.
class ProductTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/prd_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  // Runs even when a test stops at a failed ASSERT, so documents left open by one test do not
  // reach the next.
  void TearDown() override {
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    // Clears one level only: a subfolder that still holds files can't be removed here and would
    // make the final rmdir fail, so a test that creates one has to empty it itself.
    if (DIR* d = ::opendir(m_dir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
          std::remove((m_dir + "/" + e->d_name).c_str());
      ::closedir(d);
    }
    ::rmdir(m_dir.c_str());
  }
  CATUnicodeString Path(const char* iName) const { return CATUnicodeString((m_dir + "/" + iName).c_str()); }

  // A part saved as <pn>.CATPart.
  CATDocument* NewPart(const char* iPartNumber) {
    CATDocument* pDocument = nullptr;
    // Checks here are EXPECT and not ASSERT because a fatal assertion returns without a value,
    // which does not compile in a function that returns one.
    EXPECT_EQ(CATDocumentServices::New("Part", pDocument), S_OK);
    // The part number is set before saving so that the file holds it: NewPart("Bolt") leaves
    // Bolt.CATPart on disk with part number Bolt, and later edits need another Save.
    RootOf(pDocument)->SetPartNumber(iPartNumber);
    EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, Path((std::string(iPartNumber) + ".CATPart").c_str())), S_OK);
    return pDocument;
  }
  std::string m_dir;
};

TEST_F(ProductTest, ANewPartHasARootProductAndAPartObject) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  CATIProduct_var spRoot = RootOf(pPart);
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(spRoot->IsReference(), S_OK);
  EXPECT_EQ(spRoot->GetPartNumber(), "Part1");
  // A reference answers with itself, which lets callers such as Describe ask any product for its
  // reference without first testing which kind it is.
  EXPECT_EQ(spRoot->GetReferenceProduct(), spRoot);
  EXPECT_FALSE(!!spRoot->GetFatherProduct());
  EXPECT_EQ(DocumentOf(spRoot), pPart);
  CATUnicodeString name;
  // Only instances bear an instance name; Describe relies on this failure to mark references.
  EXPECT_EQ(spRoot->GetPrdInstanceName(name), E_FAIL);

  CATInit_var spInit(pPart);
  ASSERT_TRUE(!!spInit);
  CATIPrtContainer_var spContainer(spInit->GetRootContainer("CATBaseUnknown"));
  ASSERT_TRUE(!!spContainer);
  CATISpecObject_var spPartObject = spContainer->GetPart();
  ASSERT_TRUE(!!spPartObject);
  // The way back from a feature to its document: the part object gives its feature container, and
  // the container, being linkable, gives the document.
  CATILinkableObject_var spLinkable(spPartObject->GetFeatContainer());
  ASSERT_TRUE(!!spLinkable);
  EXPECT_EQ(spLinkable->GetDocument(), pPart);

  CATDocument* pProduct = nullptr;
  // The type is accepted with the CAT prefix here and without it in the other tests.
  ASSERT_EQ(CATDocumentServices::New("CATProduct", pProduct), S_OK);
  EXPECT_EQ(RootOf(pProduct)->GetPartNumber(), "Product1");
  CATInit_var spProductInit(pProduct);
  // A product document has no part container, so asking its root container for that interface must
  // give a null handle rather than a wrong object.
  EXPECT_FALSE(!!CATIPrtContainer_var(spProductInit->GetRootContainer("CATBaseUnknown")));
}

// A product saved under a path in another folder names the documents it
// links to as they are seen from there: its copy reads them back.
TEST_F(ProductTest, SaveAsIntoAnotherFolderKeepsTheLinks) {
  CATDocument* pBolt = NewPart("Bolt");
  CATDocument* pTop = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pTop), S_OK);
  RootOf(pTop)->SetPartNumber("Assembly");
  ASSERT_TRUE(!!RootOf(pTop)->AddProduct(RootOf(pBolt)));
  ASSERT_EQ(CATDocumentServices::SaveAs(*pTop, Path("Assembly.CATProduct")), S_OK);
  ASSERT_EQ(::mkdir((m_dir + "/copy").c_str(), 0700), 0);
  // The second save writes the same document one folder deeper, while Bolt.CATPart stays in the
  // folder above; the link text therefore has to differ between the two files.
  ASSERT_EQ(CATDocumentServices::SaveAs(*pTop, Path("copy/Assembly.CATProduct")), S_OK);
  // Without this, Bolt would still be in memory and the link could be met from the session instead
  // of from the path written in the copy.
  Delete_Session("test");
  CATDocument* pRead = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("copy/Assembly.CATProduct"), pRead), S_OK);
  // The folder copy holds nothing but the assembly, so "[Bolt.CATPart]" in place of "[broken]"
  // shows that the link led back to the folder above.
  EXPECT_EQ(Describe(pRead), "- Assembly [Assembly.CATProduct]\n  Bolt.1 Bolt [Bolt.CATPart]\n");
  Delete_Session("test");
  // The copy and its folder are removed here because TearDown does not descend into subfolders.
  std::remove(Path("copy/Assembly.CATProduct").ConvertToChar());
  ::rmdir((m_dir + "/copy").c_str());
}

TEST_F(ProductTest, SaveReopenAndCompareTheStructure) {
  CATDocument* pBolt = NewPart("Bolt");
  CATDocument* pPlate = NewPart("Plate");
  CATIPrdProperties_var(RootOf(pPlate))->SetNomenclature("Base plate");
  // Tabs separate the fields of a record in the file, so a tab inside a value checks that it is
  // written in a form that does not split the record when read back.
  CATIPrdProperties_var(RootOf(pPlate))->SetUserProperty("Material", "S235\tsteel");
  // NewPart saved the plate before these properties were set; without a second save the reopened
  // plate would lack them and the comparison with the text taken before would fail.
  ASSERT_EQ(CATDocumentServices::Save(*pPlate), S_OK);

  CATDocument* pSub = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pSub), S_OK);
  CATIProduct_var spSub = RootOf(pSub);
  spSub->SetPartNumber("Joint");
  CATIProduct_var spBolt1 = spSub->AddProduct(RootOf(pBolt));
  CATIProduct_var spBolt2 = spSub->AddProduct(RootOf(pBolt));
  ASSERT_TRUE(!!spBolt1 && !!spBolt2);
  CATUnicodeString name;
  ASSERT_EQ(spBolt2->GetPrdInstanceName(name), S_OK);
  // Instance names are the part number and a running number under the same father, so the second
  // Bolt is Bolt.2.
  EXPECT_EQ(name, "Bolt.2");
  CATIPrdProperties_var(spBolt2)->SetDescriptionInst("left side");
  // A component defined inside the product, with a shape of its own.
  CATIProduct_var spWasher = spSub->AddProduct(CATUnicodeString("Washer"));
  ASSERT_TRUE(!!spWasher);
  // The component is defined in Joint and has no file of its own, which is why its line below
  // shows "[Joint.CATProduct]".
  EXPECT_EQ(DocumentOf(spWasher->GetReferenceProduct()), pSub);
  ASSERT_EQ(spWasher->AddShapeRepresentation(Path("Bolt.CATPart"), "Default"), S_OK);
  EXPECT_TRUE(pSub->IsDirty());
  ASSERT_EQ(CATDocumentServices::SaveAs(*pSub, Path("Joint.CATProduct")), S_OK);

  CATDocument* pTop = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pTop), S_OK);
  CATIProduct_var spTop = RootOf(pTop);
  spTop->SetPartNumber("Assembly");
  ASSERT_TRUE(!!spTop->AddProduct(RootOf(pPlate)));
  CATIProduct_var spJoint = spTop->AddProduct(spSub);
  ASSERT_TRUE(!!spJoint);
  EXPECT_EQ(spJoint->GetFatherProduct(), spTop);
  EXPECT_EQ(DocumentOf(spJoint), pTop) << "an instance belongs to its father's document";
  ASSERT_EQ(CATDocumentServices::SaveAs(*pTop, Path("Assembly.CATProduct")), S_OK);

  const std::string before = Describe(pTop);
  EXPECT_EQ(before,
            "- Assembly [Assembly.CATProduct]\n"
            "  Plate.1 Plate [Plate.CATPart] nom=Base plate Material=S235\tsteel\n"
            "  Joint.1 Joint [Joint.CATProduct]\n"
            "    Bolt.1 Bolt [Bolt.CATPart]\n"
            "    Bolt.2 Bolt [Bolt.CATPart] inst=left side\n"
            "    Washer.1 Washer [Joint.CATProduct]\n");

  // A new session reads the assembly and the files it links to.
  Delete_Session("test");
  // Only the assembly is opened by name; plate, joint and bolt come in through the links, the bolt
  // through a link of a linked document.
  CATDocument* pRead = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("Assembly.CATProduct"), pRead), S_OK);
  EXPECT_EQ(Describe(pRead), before);
  // Bolt is named by two instances and by the washer's shape representation, yet must be loaded
  // once: a second copy would make the count 5 or more.
  EXPECT_EQ(ListDocuments()->Size(), 4) << "assembly, plate, joint and bolt, each once";
  EXPECT_EQ((*ListDocuments())[1], pRead) << "the opened document first";
  // Building the structure while reading must not count as an edit, or documents just opened would
  // ask to be saved.
  for (int i = 1; i <= ListDocuments()->Size(); ++i) EXPECT_FALSE((*ListDocuments())[i]->IsDirty());

  // The shape representation of the component leads to its document.
  CATDocument* pJoint = nullptr;
  ASSERT_EQ(CATDocumentServices::GetDocumentInSession("Joint.CATProduct", pJoint), S_OK);
  CATListValCATBaseUnknown_var* pChildren = RootOf(pJoint)->GetChildren();
  ASSERT_EQ(pChildren->Size(), 3);
  // Children keep the order in which they were added, also through the file: Bolt.1, Bolt.2, then
  // the washer as the third.
  CATIProduct_var spWasherRead((*pChildren)[3]);
  delete pChildren;
  EXPECT_EQ(spWasherRead->IsAssociatedToShape("Default", MfDefault3DRep, TRUE), S_OK);
  CATILinkableObject_var spShape;
  ASSERT_EQ(spWasherRead->GetShapeRep(spShape, "Default", MfDefault3DRep, TRUE, FALSE), S_OK);
  ASSERT_TRUE(!!spShape);
  EXPECT_EQ(spShape->GetDocument()->DisplayName(), "Bolt.CATPart");
  // A representation is found by its name; "Other" was never added, so the washer is not
  // associated with it although it has a shape called "Default".
  EXPECT_EQ(spWasherRead->IsAssociatedToShape("Other", MfDefault3DRep, TRUE), E_FAIL);

  // All descendants, depth-first; an instance of Bolt under the assembly.
  CATListValCATBaseUnknown_var* pAll = RootOf(pRead)->GetAllChildren();
  ASSERT_NE(pAll, nullptr);
  // Plate.1, Joint.1, Bolt.1, Bolt.2 and Washer.1: the root itself is not among its descendants.
  EXPECT_EQ(pAll->Size(), 5);
  delete pAll;
  CATDocument* pBoltRead = nullptr;
  ASSERT_EQ(CATDocumentServices::GetDocumentInSession("Bolt.CATPart", pBoltRead), S_OK);
  // Called on the reference, with the root to search below. The match lies two levels down, inside
  // the joint, and of the two instances the first one is given.
  CATIProduct_var spFound = RootOf(pBoltRead)->FindInstance(RootOf(pRead));
  ASSERT_TRUE(!!spFound);
  ASSERT_EQ(spFound->GetPrdInstanceName(name), S_OK);
  EXPECT_EQ(name, "Bolt.1");
}

TEST_F(ProductTest, LookUpByPartNumberFollowsRenamesAndSessionOrder) {
  CATDocument* pA = NewPart("A-100");
  CATDocument* pB = NewPart("B-200");
  CATSession* pSession = GetPtrSession();
  ASSERT_NE(pSession, nullptr);
  EXPECT_EQ(pSession->FindByPartNumber("A-100"), pA);
  EXPECT_EQ(pSession->FindByPartNumber("B-200"), pB);
  // The rename has to take pB out of the entry for B-200 and put it behind pA under A-100; both
  // documents must be kept there, because pA may leave the name later.
  RootOf(pB)->SetPartNumber("A-100");
  EXPECT_EQ(pSession->FindByPartNumber("A-100"), pA) << "two documents: the first in session order";
  EXPECT_EQ(pSession->FindByPartNumber("B-200"), nullptr);
  RootOf(pA)->SetPartNumber("A-101");
  // Now that pA has left the name, pB answers for it, so the clash earlier must not have dropped
  // pB from the index.
  EXPECT_EQ(pSession->FindByPartNumber("A-100"), pB);
  // NewPart had saved pA, so the modified state comes from the rename.
  EXPECT_TRUE(pA->IsDirty());
  // A component's part number names no document.
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pProduct), S_OK);
  ASSERT_TRUE(!!RootOf(pProduct)->AddProduct(CATUnicodeString("Inner")));
  EXPECT_EQ(pSession->FindByPartNumber("Inner"), nullptr);
  ASSERT_EQ(CATDocumentServices::Remove(*pB), S_OK);
  // A removed document must leave the index as well, otherwise the look-up would return a pointer
  // to a document that is gone.
  EXPECT_EQ(pSession->FindByPartNumber("A-100"), nullptr);
}

TEST_F(ProductTest, ADocumentInUseCannotBeRemovedAndCyclesAreRefused) {
  CATDocument* pPart = NewPart("Pin");
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pProduct), S_OK);
  CATIProduct_var spInstance = RootOf(pProduct)->AddProduct(RootOf(pPart));
  ASSERT_TRUE(!!spInstance);
  EXPECT_EQ(CATDocumentServices::Remove(*pPart), E_FAIL) << "used by the product";
  // Taking out the only instance ends the use of the part, so the same Remove that failed above
  // succeeds afterwards.
  EXPECT_EQ(RootOf(pProduct)->RemoveProduct(spInstance), S_OK);
  EXPECT_EQ(RootOf(pProduct)->GetChildrenCount(), 0);
  EXPECT_EQ(CATDocumentServices::Remove(*pPart), S_OK);

  CATDocument* pOuter = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pOuter), S_OK);
  ASSERT_TRUE(!!RootOf(pOuter)->AddProduct(RootOf(pProduct)));
  // pProduct already sits under pOuter, so adding pOuter below it would close a loop. The refusal
  // must give a null handle and leave the structure as it was.
  EXPECT_FALSE(!!RootOf(pProduct)->AddProduct(RootOf(pOuter))) << "a cycle";
  EXPECT_FALSE(!!RootOf(pProduct)->AddProduct(RootOf(pProduct))) << "itself";
  EXPECT_FALSE(!!RootOf(pProduct)->AddProduct(spInstance)) << "an instance is no reference";
  // Removing the outer document frees the inner one.
  ASSERT_EQ(CATDocumentServices::Remove(*pOuter), S_OK);
  EXPECT_EQ(CATDocumentServices::Remove(*pProduct), S_OK);
}

TEST_F(ProductTest, AMissingLinkedFileGivesABrokenInstanceThatIsWrittenBack) {
  CATDocument* pPart = NewPart("Gone");
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pProduct), S_OK);
  ASSERT_TRUE(!!RootOf(pProduct)->AddProduct(RootOf(pPart)));
  ASSERT_EQ(CATDocumentServices::SaveAs(*pProduct, Path("Holder.CATProduct")), S_OK);
  Delete_Session("test");
  // The session went first so that the part can't be found in memory, and the assertion makes sure
  // the file has really gone before the holder is opened.
  ASSERT_EQ(std::remove(Path("Gone.CATPart").ConvertToChar()), 0);

  CATDocument* pRead = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("Holder.CATProduct"), pRead), S_OK);
  // The two spaces before "[broken]" enclose an empty part number: it belongs to the reference,
  // which could not be read, while the instance name comes from the holder's own record.
  EXPECT_EQ(Describe(pRead), "- Product1 [Holder.CATProduct]\n  Gone.1  [broken]\n");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pRead, Path("Copy.CATProduct")), S_OK);
  std::ifstream in(Path("Copy.CATProduct").ConvertToChar());
  std::stringstream text;
  text << in.rdbuf();
  // The record must still name the link's kind and target after a save in this state, or saving a
  // document with a missing part would lose the link for good.
  EXPECT_NE(text.str().find("instance\t1\tGone.1\tfile\tGone.CATPart\t"), std::string::npos) << text.str();
}

TEST_F(ProductTest, LinksBetweenFilesThatFormACycleStayBroken) {
  // Two products that link each other, written by hand.
  std::ofstream(Path("A.CATProduct").ConvertToChar())
      << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tA\ninstance\t1\tB.1\tfile\tB.CATProduct\t\nend\n";
  std::ofstream(Path("B.CATProduct").ConvertToChar())
      << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tB\ninstance\t1\tA.1\tfile\tA.CATProduct\t\nend\n";
  CATDocument* pA = nullptr;
  // Opening succeeds although a link stays unresolved; a broken link costs the instance its
  // reference, not the document.
  ASSERT_EQ(CATDocumentServices::Open(Path("A.CATProduct"), pA), S_OK);
  // B, read while A is read, links A; A's link to B would then close a cycle.
  EXPECT_EQ(Describe(pA), "- A [A.CATProduct]\n  B.1  [broken]\n");
  CATDocument* pB = nullptr;
  ASSERT_EQ(CATDocumentServices::GetDocumentInSession("B.CATProduct", pB), S_OK);
  // Seen from B, its link to A holds and only the B.1 inside A is broken. One broken side is
  // enough to make the walk end.
  EXPECT_EQ(Describe(pB), "- B [B.CATProduct]\n  A.1 A [A.CATProduct]\n    B.1  [broken]\n");
  // A record that names an unknown product is no document.
  std::ofstream(Path("Bad.CATProduct").ConvertToChar())
      << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tX\ninstance\t9\tY.1\tembedded\t1\t\nend\n";
  CATDocument* pBad = nullptr;
  // The instance names product 9 as its father while the file defines only product 1.
  EXPECT_EQ(CATDocumentServices::Open(Path("Bad.CATProduct"), pBad), E_FAIL);
  // Still A and B alone: a failed open must not leave a half-read document in the session.
  EXPECT_EQ(ListDocuments()->Size(), 2);
}

TEST_F(ProductTest, RecordsReadInAnyOrderAndMalformedOnesAreNoDocument) {
  const std::string head = "CATStandInDocument\t1\tCATProduct\n";
  // Properties, user properties, the component's representation and the
  // instances may come before the products they name.
  std::ofstream(Path("Leaf.CATPart").ConvertToChar()) << "CATStandInDocument\t1\tCATPart\nproduct\t1\tLEAF\nend\n";
  // An instance record gives its father's id, its name, the kind of link, the target and the
  // description. Here Leaf.1 goes under product 2 before product 2 is defined, and Sub.1 ties
  // product 2 into product 1, so links can only be resolved once all records are read.
  std::ofstream(Path("Mixed.CATProduct").ConvertToChar())
      << head << "instance\t2\tLeaf.1\tfile\tLeaf.CATPart\tdown\n"
      << "pprop\t1\tnomenclature\tTop\nuprop\t2\tColour\tred\ncomprep\t2\tRep\n"
      << "instance\t1\tSub.1\tembedded\t2\t\nproduct\t1\tTOP\nproduct\t2\tSUB\n"
      << "pprop\t2\trevision\tB\nend\n";
  CATDocument* pMixed = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("Mixed.CATProduct"), pMixed), S_OK);
  const std::string expected =
      "- TOP [Mixed.CATProduct] nom=Top\n"
      "  Sub.1 SUB [Mixed.CATProduct] Colour=red\n"
      "    Leaf.1 LEAF [Leaf.CATPart] inst=down\n";
  EXPECT_EQ(Describe(pMixed), expected);
  CATListValCATBaseUnknown_var* pChildren = RootOf(pMixed)->GetChildren();
  ASSERT_EQ(pChildren->Size(), 1);
  // The representation and the revision were given for product 2, the reference SUB, so they are
  // asked of the reference and not of the instance Sub.1.
  const CATIProduct_var spSubRef = CATIProduct_var((*pChildren)[1])->GetReferenceProduct();
  delete pChildren;
  CATUnicodeString usRep, usRevision;
  int iKind = 0;
  ASSERT_EQ(CATIProductInSession_var(spSubRef)->GetComponentRepresentation(usRep, iKind, 0), S_OK);
  EXPECT_EQ(usRep, "Rep");
  ASSERT_EQ(CATIPrdProperties_var(spSubRef)->GetRevision(usRevision), S_OK);
  EXPECT_EQ(usRevision, "B");
  // Written back in its own order, the document reads the same.
  ASSERT_EQ(CATDocumentServices::SaveAs(*pMixed, Path("Ordered.CATProduct")), S_OK);
  Delete_Session("test");
  CATDocument* pOrdered = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("Ordered.CATProduct"), pOrdered), S_OK);
  // Written out again instead of reusing the expected text, because the brackets show the new file
  // name for the root and its component, while the leaf keeps its own.
  EXPECT_EQ(Describe(pOrdered), "- TOP [Ordered.CATProduct] nom=Top\n"
                                "  Sub.1 SUB [Ordered.CATProduct] Colour=red\n"
                                "    Leaf.1 LEAF [Leaf.CATPart] inst=down\n");
  Delete_Session("test");

  // Each entry holds one defect between a valid head and end. Leaf.CATPart exists in the folder,
  // and a missing file would only break an instance, so a failure to open comes from the record
  // itself.
  const struct {
    const char* pcWhat;
    std::string Records;
  } Bad[] = {
      {"two products of one id", "product\t1\tA\nproduct\t1\tB\n"},
      {"no product", "pprop\t1\tnomenclature\tX\n"},
      {"a property of an unknown product", "product\t1\tA\npprop\t2\tnomenclature\tX\n"},
      {"a user property of an unknown product", "product\t1\tA\nuprop\t2\tColour\tred\n"},
      {"a shape kind that is no number", "product\t1\tA\nshape\t1\tDefault\tx\tLeaf.CATPart\n"},
      {"an instance of the wrong length", "product\t1\tA\ninstance\t1\tB.1\tfile\n"},
      {"an instance of an unknown kind", "product\t1\tA\ninstance\t1\tB.1\tlinked\tLeaf.CATPart\t\n"},
      {"an embedded instance of the root", "product\t1\tA\ninstance\t1\tA.1\tembedded\t1\t\n"},
      {"a position that is no twelve numbers", "product\t1\tA\ninstance\t1\tL.1\tfile\tLeaf.CATPart\t\t1 2 3\n"},
  };
  for (const auto& Case : Bad) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Open reads it; each case overwrites the one before.
    std::ofstream(Path("Bad.CATProduct").ConvertToChar()) << head << Case.Records << "end\n";
    CATDocument* pBad = nullptr;
    EXPECT_EQ(CATDocumentServices::Open(Path("Bad.CATProduct"), pBad), E_FAIL) << Case.pcWhat;
    CATDocument* pFound = nullptr;
    // The open must fail without trace: the name may not be found in the session either.
    EXPECT_TRUE(FAILED(CATDocumentServices::GetDocumentInSession("Bad.CATProduct", pFound))) << Case.pcWhat;
  }
}

TEST_F(ProductTest, LookUpsStayIndexedInALargeSession) {
  // 5,000 parts under one product: each look-up is a hash probe.
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pProduct), S_OK);
  for (int i = 0; i < 5000; ++i) {
    CATDocument* pPart = nullptr;
    // In a fresh session the new parts are numbered from 1, which the look-ups below count on when
    // they build names such as Part500.
    ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
    ASSERT_TRUE(!!RootOf(pProduct)->AddProduct(RootOf(pPart)));
  }
  CATSession* pSession = GetPtrSession();
  // Samples the range at 1, 500, 999 and so on up to 4991, eleven look-ups spread over early and
  // late documents.
  for (int i = 1; i <= 5000; i += 499) {
    CATUnicodeString pn("Part");
    CATUnicodeString number;
    number.BuildFromNum(i);
    pn.Append(number);
    CATDocument* pFound = pSession->FindByPartNumber(pn);
    ASSERT_NE(pFound, nullptr) << i;
    EXPECT_EQ(RootOf(pFound)->GetPartNumber(), pn);
    CATUnicodeString file = pn;
    file.Append(".CATPart");
    // These parts were never saved; the session still knows them by the file name made of the part
    // number and the extension.
    EXPECT_EQ(pSession->FindByFileName(file), pFound);
  }
  EXPECT_EQ(RootOf(pProduct)->GetChildrenCount(), 5000);
}

// Every document of the session in session order: its name, type, modified
// state, properties, links and product structure with the instances'
// positions.
std::string DescribeSession() {
  std::string text;
  const CATListPtrCATDocument* pDocuments = ListDocuments();
  for (int i = 1; pDocuments && i <= pDocuments->Size(); ++i) {
    CATDocument* pDocument = (*pDocuments)[i];
    text += pDocument->DisplayName().ConvertToStdString() + " " + pDocument->GetType().ConvertToStdString() +
            (pDocument->IsDirty() ? " modified" : " unmodified") + "\n";
    CATListValCATUnicodeString names, values;
    pDocument->ListProperties(names, values);
    for (int j = 1; j <= names.Size(); ++j)
      text += "  prop " + names[j].ConvertToStdString() + "=" + values[j].ConvertToStdString() + "\n";
    pDocument->ListLinks(names, values);
    for (int j = 1; j <= names.Size(); ++j)
      text += "  link " + names[j].ConvertToStdString() + " " + values[j].ConvertToStdString() + "\n";
    CATIProduct_var spRoot = RootOf(pDocument);
    // A document without a root product still contributes its name, state, properties and links.
    if (!spRoot) continue;
    text += Describe(pDocument);
    CATListValCATBaseUnknown_var* pAll = spRoot->GetAllChildren();
    for (int j = 1; pAll && j <= pAll->Size(); ++j) {
      double coef[12];
      CATIMovable_var((*pAll)[j])->GetPosition(CATIMovable_var(), FALSE).GetCoef(coef);
      text += "  at";
      // to_string writes six decimals, so positions are compared to that precision: 0.1 becomes
      // 0.100000 whatever its last binary digits are.
      for (double c : coef) text += " " + std::to_string(c);
      text += "\n";
    }
    delete pAll;
  }
  return text;
}

TEST_F(ProductTest, ADocumentTakenOutAndOpenedAgainIsAsAfterItsFirstOpen) {
  // An assembly of two sub-assemblies that share a part, with positions,
  // properties and links; the reload of a load takes each document out of
  // the session (the root first) and opens the root again.
  CATDocument* pBolt = NewPart("Bolt");
  CATDocument* pNut = NewPart("Nut");
  pNut->SetProperty("Standard", "ISO 4032");
  // Nothing creates this drawing. The link is kept as text and loads no document, so the session
  // counts five below and not six.
  pNut->AddLink("Drawing", "Nut.CATDrawing");
  ASSERT_EQ(CATDocumentServices::Save(*pNut), S_OK);
  CATDocument* pTop = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pTop), S_OK);
  RootOf(pTop)->SetPartNumber("Top");
  for (const char* pcSub : {"Left", "Right"}) {
    CATDocument* pSub = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Product", pSub), S_OK);
    RootOf(pSub)->SetPartNumber(pcSub);
    CATIProduct_var spBolt = RootOf(pSub)->AddProduct(RootOf(pBolt));
    ASSERT_TRUE(!!RootOf(pSub)->AddProduct(RootOf(pNut)));
    // The first nine numbers are the rotation, a quarter turn about the z axis, and the last three
    // the shift. The matrix is not symmetric, so rows and columns swapped on the way through the
    // file would show.
    const double coef[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 12.5, -3.25, 0.1};
    CATMathTransformation position;
    position.SetCoef(coef);
    ASSERT_EQ(CATIMovable_var(spBolt)->SetPosition(position, CATIMovable_var()), S_OK);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pSub, Path((std::string(pcSub) + ".CATProduct").c_str())), S_OK);
    ASSERT_TRUE(!!RootOf(pTop)->AddProduct(RootOf(pSub)));
  }
  ASSERT_EQ(CATDocumentServices::SaveAs(*pTop, Path("Top.CATProduct")), S_OK);
  Delete_Session("test");

  CATDocument* pOpened = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(Path("Top.CATProduct"), pOpened), S_OK);
  const std::string first = DescribeSession();
  ASSERT_EQ(GetPtrSession()->GetDocumentCount(), 5);
  EXPECT_NE(first.find("Nut.CATPart CATPart unmodified\n  prop Standard=ISO 4032\n  link Drawing Nut.CATDrawing\n"),
            std::string::npos)
      << first;

  // Taken out from the top down (a document in use by another stays until
  // that one has gone), mostly out of the middle of the session's list, which
  // follows every removal.
  std::vector<CATDocument*> left;
  // A copy of the list, since the session's own list shrinks with each removal; it serves as the
  // expected order.
  for (int i = 1; i <= ListDocuments()->Size(); ++i) left.push_back((*ListDocuments())[i]);
  for (const char* pcPartNumber : {"Top", "Left", "Right", "Bolt", "Nut"}) {
    CATDocument* pDocument = GetPtrSession()->FindByPartNumber(pcPartNumber);
    ASSERT_NE(pDocument, nullptr) << pcPartNumber;
    ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK) << pcPartNumber;
    // pDocument has left the session by now; only its address is compared here, and it is not used
    // as a document again.
    std::erase(left, pDocument);
    ASSERT_EQ(GetPtrSession()->GetDocumentCount(), static_cast<int>(left.size()));
    ASSERT_EQ(ListDocuments()->Size(), static_cast<int>(left.size()));
    for (int j = 1; j <= ListDocuments()->Size(); ++j) EXPECT_EQ((*ListDocuments())[j], left[j - 1]) << pcPartNumber;
  }
  ASSERT_EQ(CATDocumentServices::Open(Path("Top.CATProduct"), pOpened), S_OK);
  // Equal texts also mean equal session order, because the documents are listed in that order.
  EXPECT_EQ(DescribeSession(), first);
  EXPECT_EQ((*ListDocuments())[1], pOpened);
  EXPECT_EQ(GetPtrSession()->FindByPartNumber("Nut"), GetPtrSession()->FindByFileName("Nut.CATPart"));

  // Out of the middle and from the end, then in again: session order holds.
  CATDocument* pLeft = GetPtrSession()->FindByPartNumber("Left");
  CATDocument* pRight = GetPtrSession()->FindByPartNumber("Right");
  ASSERT_TRUE(pLeft && pRight);
  // Top goes first because it uses both sub-assemblies; Right and Left can only be removed after
  // it.
  ASSERT_EQ(CATDocumentServices::Remove(*pOpened), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pRight), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pLeft), S_OK);
  CATDocument* pNew = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pNew), S_OK);
  std::vector<std::string> names;
  for (int j = 1; j <= ListDocuments()->Size(); ++j)
    names.push_back((*ListDocuments())[j]->DisplayName().ConvertToStdString());
  // Bolt and Nut keep their relative order after the removals around them, and the new part comes
  // last. Its name is asked of the document, as its number is not what is tested here.
  EXPECT_EQ(names, (std::vector<std::string>{"Bolt.CATPart", "Nut.CATPart", pNew->DisplayName().ConvertToStdString()}));
}

}  // namespace
