// The duplicate-structure dialog's line record: the new part number as the
// checks and the rename run take it, the paths the rename tool reads and
// writes, the refusal of a line without product or drawing, and the list's
// equality by the line text.

#include <gtest/gtest.h>

#include <string>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATErrorMacros.h"
#include "CATListValKDNDuplicateStructureCheckBoxSetting.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNSchemaUtil.h"

namespace duplicate_structure_line_test {

class DuplicateStructureLineTest : public kdn_formframe_test::FormFrameTest {};

KDNDuplicateStructureCheckBoxSetting DrawingLine(const char* pcText, const char* pcPath) {
  return KDNDuplicateStructureCheckBoxSetting(KDNIPsnNode_var(), KDNIPdmNode_var(), pcText, 1, pcPath,
                                              KDNIPdmNode_var(), 3);
}

// Blanks around a typed number go; a number marked as existing in PDM comes
// back as it is, blanks and mark included.
TEST_F(DuplicateStructureLineTest, TheNewPartNumberAsTheChecksTakeIt) {
  const struct {
    const char* typed;
    const char* taken;
  } Cases[] = {{"  ABC-1  ", "ABC-1"}, {"ABC-1", "ABC-1"}, {"", ""}, {"   ", ""}, {"*** ABC-1 ", "*** ABC-1 "},
               {" *** ABC-1", "*** ABC-1"}};
  KDNDuplicateStructureCheckBoxSetting Line = DrawingLine("Bike", "/x/Bike.CATDrawing");
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(S_OK, Line.SetNewPartNumber(c.typed));
    CATUnicodeString usTaken;
    ASSERT_EQ(S_OK, Line.GetNewPartNumber(&usTaken));
    EXPECT_EQ(usTaken.ConvertToStdString(), c.taken);
  }
  unsigned char bChecked = FALSE;
  ASSERT_EQ(S_OK, Line.IsChecked(&bChecked));
  EXPECT_TRUE(bChecked) << "a new line is checked";
}

// A drawing line: its old path is the drawing's, its new one lies in the
// exchange folder, named after the new number with the characters a file
// name cannot hold made "_", and the old extension. It has no product, so
// no old part number.
TEST_F(DuplicateStructureLineTest, ADrawingLinesPaths) {
  CATUnicodeString usExMap;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usExMap));
  KDNDuplicateStructureCheckBoxSetting Line = DrawingLine("Bike", "/elsewhere/Bike.CATDrawing");
  ASSERT_EQ(S_OK, Line.SetNewPartNumber(" A/B:C*D "));
  CATUnicodeString usOld, usNew, usExpected;
  ASSERT_EQ(S_OK, Line.GetOldFullPath(&usOld));
  EXPECT_EQ(usOld.ConvertToStdString(), "/elsewhere/Bike.CATDrawing");
  ASSERT_EQ(S_OK, Line.GetNewFullPath(&usNew));
  ASSERT_EQ(S_OK, KDNFileUtil::MakePath(usExMap, "A_B_C_D.CATDrawing", &usExpected));
  EXPECT_EQ(usNew.ConvertToStdString(), usExpected.ConvertToStdString());
  EXPECT_TRUE(Line.IsDrawing());
  CATUnicodeString usOldPartNumber;
  const HRESULT hr = Line.GetOldPartNumber(&usOldPartNumber);
  EXPECT_TRUE(FAILED(hr));
  KDNErrorUtil::ForgetError(hr);
  EXPECT_EQ(Line.GetString().ConvertToStdString(), "Bike");
  EXPECT_TRUE(FAILED(Line.GetNewPartNumber(nullptr)));
  KDNErrorUtil::ForgetError(E_FAIL);
}

TEST_F(DuplicateStructureLineTest, ALineNeedsAProductOrADrawing) {
  bool bThrown = false;
  CATTry { KDNDuplicateStructureCheckBoxSetting Line = DrawingLine("X", ""); }
  CATCatch(CATError, pError) {
    bThrown = true;
    if (pError) pError->Release();
  }
  CATEndTry;
  EXPECT_TRUE(bThrown);
}

// Lines are equal by their text: of A, B, A the second A goes.
TEST_F(DuplicateStructureLineTest, LinesOfOneTextAreDuplicates) {
  CATListValKDNDuplicateStructureCheckBoxSetting Lines;
  Lines.Append(DrawingLine("A", "/x/1.CATDrawing"));
  Lines.Append(DrawingLine("B", "/x/2.CATDrawing"));
  Lines.Append(DrawingLine("A", "/x/3.CATDrawing"));
  EXPECT_EQ(Lines.RemoveDuplicates(), 1);
  ASSERT_EQ(Lines.Size(), 2);
  EXPECT_EQ(Lines[1].GetDrawingFullPath().ConvertToStdString(), "/x/1.CATDrawing");
  EXPECT_EQ(Lines[2].GetString().ConvertToStdString(), "B");
}

}  // namespace duplicate_structure_line_test
