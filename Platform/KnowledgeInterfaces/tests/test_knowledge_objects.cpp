// Parameters, design tables with their sheets, relation sets and the
// publishers of products.

#include <unistd.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>

#include "CATCkeGlobalFunctions.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICkeRelationSet.h"
#include "CATIDescendants.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATKnowledgeModel.h"
#include "CATSession.h"

namespace cke_test {

std::string Text(const CATICkeParm_var& spParm) {
  CATUnicodeString usText;
  return SUCCEEDED(spParm->GetValueText(usText)) ? usText.ConvertToStdString() : "<no value>";
}

TEST(KnowledgeParameters, RealValuesAreNumbersStringsAreTexts) {
  const CATICkeParm_var spReal = CATKnowledgeModel::NewParameter("Drawing\\Weight", "Real", "10.50");
  EXPECT_EQ("10.5", Text(spReal));
  EXPECT_EQ(E_FAIL, spReal->Valuate("ten"));
  EXPECT_EQ(E_FAIL, spReal->Valuate("1.5x"));
  EXPECT_EQ("10.5", Text(spReal));
  EXPECT_EQ(S_OK, spReal->Valuate("2e1"));
  EXPECT_EQ("20", Text(spReal));
  const CATICkeParm_var spText = CATKnowledgeModel::NewParameter("Note", "String", " a ");
  EXPECT_EQ(S_OK, spText->Valuate("10.50"));
  EXPECT_EQ("10.50", Text(spText));
  CATUnicodeString usType;
  EXPECT_EQ(E_FAIL, CATKnowledgeModel::NewParameter("T", "", "x")->GetTypeName(usType));
  EXPECT_EQ("<no value>", Text(CATKnowledgeModel::NewParameter("V", "String", "x", FALSE)));
  spText->SetUserAccess(CATCke::False);
  EXPECT_EQ(CATCke::False, spText->GetUserAccess());
  // The function factory puts a parameter into a publisher; a test can take
  // it away.
  ASSERT_TRUE(!!CATCkeGlobalFunctions::GetFunctionFactory());
  CATKnowledgeModel::SetFunctionFactoryAvailable(FALSE);
  EXPECT_FALSE(!!CATCkeGlobalFunctions::GetFunctionFactory());
  CATKnowledgeModel::SetFunctionFactoryAvailable(TRUE);
}

class KnowledgeProducts : public ::testing::Test {
 protected:
  void TearDown() override {
    Delete_Session("test");
    std::remove(m_Sheet.c_str());
  }
  std::string m_Sheet = ::testing::TempDir() + "cke_sheet_" + std::to_string(::getpid()) + ".xls";
};

TEST_F(KnowledgeProducts, AProductPublishesItsDesignTablesAndRelationSet) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  CATIDocRoots_var spRoots(pDocument);
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  const CATIParmPublisher_var spPublisher((*pRoots)[1]);
  delete pRoots;
  ASSERT_TRUE(!!spPublisher);
  std::ofstream(m_Sheet) << "a";
  const CATIDesignTable_var spInSet = CATKnowledgeModel::NewDesignTable("DesignTable.1", m_Sheet.c_str());
  const CATIDesignTable_var spLoose = CATKnowledgeModel::NewDesignTable("DesignTable.2", "NONE");
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spPublisher, spInSet));
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spPublisher, spLoose, FALSE));
  CATListValCATISpecObject_var All, Sets, InSet;
  spPublisher->GetAllChildren("CATIDesignTable", All);
  EXPECT_EQ(2, All.Size());
  spPublisher->GetAllChildren("CATICkeRelationSet", Sets);
  ASSERT_EQ(1, Sets.Size());
  CATIDescendants_var(Sets[1])->GetAllChildren("CATIDesignTable", InSet);
  ASSERT_EQ(1, InSet.Size());
  EXPECT_EQ("DesignTable.1", InSet[1]->GetName().ConvertToStdString());

  // The sheet tells when its file changed since it was read.
  CATICkeSheet_var spSheet = spInSet->GetSheet();
  CATUnicodeString usOld, usNew;
  EXPECT_EQ(0, spSheet->FileChanged(usOld, usNew));
  std::remove(m_Sheet.c_str());
  EXPECT_EQ(1, spSheet->FileChanged(usOld, usNew));
  EXPECT_EQ("0", usNew.ConvertToStdString());

  // A document's "DesignTable" link to the sheet's file follows the sheet to
  // its new file; its other links, and a link of another kind to the same
  // file, stay.
  pDocument->AddLink("Contextual", m_Sheet.c_str());
  pDocument->AddLink("DesignTable", m_Sheet.c_str());
  pDocument->AddLink("DesignTable", "/elsewhere/other.xls");
  ASSERT_FALSE(spSheet->SetFilePath("/moved/sheet.xls"));  // no such file: not read
  EXPECT_EQ("/moved/sheet.xls", spSheet->FilePath().ConvertToStdString());
  CATListValCATUnicodeString Kinds, Paths;
  pDocument->ListLinks(Kinds, Paths);
  std::string Links;
  for (int i = 1; i <= Kinds.Size(); i++)
    Links += Kinds[i].ConvertToStdString() + " " + Paths[i].ConvertToStdString() + "\n";
  EXPECT_EQ("Contextual " + m_Sheet + "\nDesignTable /moved/sheet.xls\nDesignTable /elsewhere/other.xls\n", Links);
  ASSERT_EQ(S_OK, CATKnowledgeModel::RemoveSheet(spInSet));
  EXPECT_FALSE(!!spInSet->GetSheet());
}

}  // namespace cke_test
