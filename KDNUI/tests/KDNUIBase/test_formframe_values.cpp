// The values of a form: change detection against the saved copies (check
// boxes by their state, value sets without order, name-value lists always,
// an empty required field), the sorting of the changed names, setting by
// name under the duplicate rule, clearing, copying between forms and taking
// over another field list.

#include "CATDlgEditor.h"
#include "KDNContextUtil.h"
#include "KDNFakeNodes.h"
#include "KDNFormFrameTestSupport.h"

namespace kdn_formframe_values_test {

using namespace kdn_formframe_test;

class FormFrameValuesTest : public FormFrameTest {
 protected:
  // Whether the form changed, and the non-identifying names (3D and 2D).
  static std::string Modified(KDNFormAttrListCont* pCont) {
    // The identifying names for 3D are not asked for, because that request fails when the session
    // defines no identifying attributes, and most tests here store none.
    unsigned char bModified = FALSE, bFilled = FALSE;
    CATListValCATUnicodeString NonId, NonId2D, Id2D;
    const HRESULT hr = pCont->DialogIsModified(&bModified, &bFilled, NULL, &NonId, &Id2D, &NonId2D, NULL);
    // A failed comparison is returned as text in place of the summary, so a test can expect the
    // failure itself, as the one for forms that were never saved does.
    if (FAILED(hr)) return kdn_test::Outcome(hr);
    // A form with a changed text reads "modified [fr_text] [fr_text]", and " unfilled" is added
    // when a required field is empty. The suffix " 2D!" marks identifying 2D names; no expectation
    // contains it, so such names make the comparison fail.
    return std::string(bModified ? "modified" : "unchanged") + (bFilled ? "" : " unfilled") + " [" + Names(NonId) +
           "] [" + Names(NonId2D) + "]" + (Id2D.Size() ? " 2D!" : "");
  }
};

TEST_F(FormFrameValuesTest, ChangeDetectionComparesCheckBoxesByStateAndValueSetsWithoutOrder) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  ASSERT_EQ(S_OK, pCont->SetDialogAttributeValues(List({"fr_text", "fr_flag"}), List({"one", "Y"}), ""));
  ASSERT_EQ(S_OK, pCont->SetDialogAttributeValueSet("fr_tags", List({"A1", "C3"}), ""));
  // This is the baseline for all rows below: "one" in the text, the box checked, and the set of A1
  // and C3. It is not saved again, so every row is compared with these values.
  ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues());
  CATDialog* pFlag = FieldOf(pCont, "fr_flag")->GetDialogElement();

  // The check box holds the name "Y" of its boolean data source: compared
  // by its state, an unchanged box is no change.
  EXPECT_EQ("unchanged [] []", Modified(pCont));
  // The comparison must leave the stored value as "Y" and not replace it with a word for the box's
  // state, since "Y" is the name the data source knows.
  EXPECT_EQ("Y", Text(FieldOf(pCont, "fr_flag")->GetValue()));
  struct Row {
    const char* what;
    // The action is stored and runs when its row is reached, not while the table is built.
    std::function<HRESULT()> act;
    const char* modified;
  };
  // The rows build on each other, because each acts on the widgets as the row before left them;
  // that is why most changes are followed by a row that undoes them. A changed value set raises
  // the flag but puts no name in the lists. Changed texts are named in form order: fr_file comes
  // first although fr_text was typed first.
  for (const Row& row : std::vector<Row>{
           {"check box unchecked", [&] { return CATDlgWidgetDriver::Check(pFlag, false); },
            "modified [fr_flag] [fr_flag]"},
           {"check box checked again", [&] { return CATDlgWidgetDriver::Check(pFlag, true); }, "unchanged [] []"},
           {"value set in another order", [&] { return Type(pCont, "fr_tags", "C3\nA1"); }, "unchanged [] []"},
           {"value set grown", [&] { return Type(pCont, "fr_tags", "C3\nA1\nB2"); }, "modified [] []"},
           {"a value twice", [&] { return Type(pCont, "fr_tags", "C3\nC3"); }, "unchanged [] []"},
           {"a value replaced", [&] { return Type(pCont, "fr_tags", "C3\nB2"); }, "modified [] []"},
           {"value set back", [&] { return Type(pCont, "fr_tags", "A1\nC3"); }, "unchanged [] []"},
           {"text typed", [&] { return Type(pCont, "fr_text", "two"); }, "modified [fr_text] [fr_text]"},
           {"text typed back", [&] { return Type(pCont, "fr_text", "one"); }, "unchanged [] []"},
           {"two texts", [&] { return SUCCEEDED(Type(pCont, "fr_text", "x")) ? Type(pCont, "fr_file", "f") : E_FAIL; },
            "modified [fr_file,fr_text] [fr_file,fr_text]"},
       }) {
    SCOPED_TRACE(row.what);
    // An action that failed would leave the wrong starting state for the rows after it, so the
    // test stops here.
    ASSERT_EQ(S_OK, row.act()) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(row.modified, Modified(pCont));
  }
}

TEST_F(FormFrameValuesTest, ACheckBoxSavedWithoutAStateWordIsNoChange) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  CATDialog* pFlag = FieldOf(pCont, "fr_flag")->GetDialogElement();
  struct Row {
    const char* saved;
    bool checked;
    const char* modified;
  };
  // An empty saved value says nothing about the box, so even a checked box counts as unchanged.
  // "false", "0" and "N" all mean unchecked: with them a checked box is a change and an unchecked
  // one is not.
  for (const Row& row : {Row{"", true, "unchanged [] []"}, Row{"false", true, "modified [fr_flag] [fr_flag]"},
                         Row{"0", false, "unchanged [] []"}, Row{"N", true, "modified [fr_flag] [fr_flag]"}}) {
    SCOPED_TRACE(std::string("saved '") + row.saved + "'");
    // The box is reset because the previous row may have left it checked.
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pFlag, false));
    CATListPtrKDNDialogElementContainer Fields = FormFrameTest::Fields(pCont);
    CATListPtrKDNDialogElementContainer Saved;
    for (int i = 1; i <= Fields.Size(); ++i) {
      // The saved value is altered on a copy, so the field of the form itself keeps its own value.
      // All fields are copied, not just the check box, because the comparison goes through the
      // saved list by position.
      KDNDialogElementContainer* pCopy = new KDNDialogElementContainer(*Fields[i]);
      if (pCopy->GetName() == "fr_flag") pCopy->SetValue(row.saved, FALSE, FALSE);
      Saved.Append(pCopy);
    }
    ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues(Saved));
    // The test gives up its references before the comparison. The container must therefore hold on
    // to the saved fields by itself, or the check below would read released objects.
    for (int i = 1; i <= Saved.Size(); ++i) Saved[i]->Release();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pFlag, row.checked));
    EXPECT_EQ(row.modified, Modified(pCont));
  }
}

TEST_F(FormFrameValuesTest, ANameValueListIsAlwaysChangedAndAnEmptyRequiredFieldComparesNothing) {
  KDNFormAttrListCont* pPairs = Built("FramePairs");
  ASSERT_EQ(S_OK, pPairs->SaveOriginalDialogValues());
  // Nothing was touched since the save, yet the form reports a change. Callers cannot take
  // "modified" as proof of an edit on a form with such a list.
  EXPECT_EQ("modified [] []", Modified(pPairs)) << "no name is sorted for a name-value list";

  KDNFormAttrListCont* pRequired = Built("FrameRequired");
  // The optional field is filled and the required fr_number stays empty, which is the state the
  // next checks need.
  ASSERT_EQ(S_OK, Type(pRequired, "fr_text", "typed"));
  EXPECT_EQ("unchanged unfilled [] []", Modified(pRequired)) << "not even compared: no copies were saved";
  CATListPtrKDNDialogElementContainer NonNull;
  // The flag starts as TRUE, so the FALSE expected below must have been written by the call.
  unsigned char bFilled = TRUE;
  EXPECT_EQ(S_OK, pRequired->GetNonNullAttributes(&NonNull, &bFilled));
  EXPECT_FALSE(bFilled);
  // With a required field empty this call hands out nothing, not even the filled fr_text, and
  // still returns S_OK. Callers have to look at the flag, not at the result alone.
  EXPECT_EQ(0, NonNull.Size());
  // Filling the required field removes the early way out. The comparison now starts and finds no
  // saved copy for its first field, so SaveOriginalDialogValues has to come before
  // DialogIsModified.
  ASSERT_EQ(S_OK, Type(pRequired, "fr_number", "P-1"));
  EXPECT_EQ("AssertionFailedERR_1003 m_ListOfOriginalDialogElements.Size() >= i",
            Modified(pRequired).substr(0, 68))
      << "never saved: the first comparison fails";
  EXPECT_EQ(S_OK, pRequired->GetNonNullAttributes(&NonNull, &bFilled));
  EXPECT_EQ(2, NonNull.Size());
}

// The fields handed out after reading the widgets back: display-only fields
// only on request, and of the fields holding a value only the filled ones;
// an empty required field is named and the fields are listed all the same.
TEST_F(FormFrameValuesTest, DisplayOnlyFieldsOnRequestAndOnlyFilledFieldsAsNonNull) {
  KDNFormAttrListCont* pCont = Built("FrameShownOnly");
  // Typing changes the widgets. The values of the fields follow when a call such as
  // GetAllDialogAttributes reads the widgets back.
  ASSERT_EQ(S_OK, Type(pCont, "fr_number", "P-1"));
  ASSERT_EQ(S_OK, Type(pCont, "fr_text", "shown"));
  auto NamesOf = [](const CATListPtrKDNDialogElementContainer& Fields) {
    std::string Joined;
    for (int i = 1; i <= Fields.Size(); ++i) Joined += (i > 1 ? "," : "") + Text(Fields[i]->GetName());
    return Joined;
  };
  CATListPtrKDNDialogElementContainer Fields;
  unsigned char bFilled = FALSE;
  ASSERT_EQ(S_OK, pCont->GetAllDialogAttributes(&Fields, &bFilled, NULL, FALSE));
  EXPECT_TRUE(bFilled);
  // fr_file is listed although it is empty, and fr_text is missing although it is filled: this
  // call selects by whether a field is display-only, not by its content.
  EXPECT_EQ("fr_number,fr_file", NamesOf(Fields));
  // The same list is passed again and must end up with exactly three names, so the call replaces
  // the content and does not append to it. The flag and the missing name are optional outputs.
  ASSERT_EQ(S_OK, pCont->GetAllDialogAttributes(&Fields, NULL, NULL, TRUE));
  EXPECT_EQ("fr_number,fr_text,fr_file", NamesOf(Fields));
  EXPECT_EQ("P-1", Text(FieldOf(pCont, "fr_number")->GetValue())) << "read back from the widget";
  ASSERT_EQ(S_OK, pCont->GetNonNullAttributes(&Fields, &bFilled));
  EXPECT_TRUE(bFilled);
  EXPECT_EQ("fr_number,fr_text", NamesOf(Fields)) << "the empty field is left out, the display-only one is not";

  KDNFormAttrListCont* pRequired = Built("FrameRequired");
  ASSERT_EQ(S_OK, Type(pRequired, "fr_text", "typed"));
  CATUnicodeString usMissing;
  ASSERT_EQ(S_OK, pRequired->GetAllDialogAttributes(&Fields, &bFilled, &usMissing, FALSE));
  EXPECT_FALSE(bFilled);
  // The missing field is reported by its display name, the text a user knows, and not by its
  // attribute name.
  EXPECT_EQ(Text(FieldOf(pRequired, "fr_number")->GetDisplayName()), Text(usMissing));
  EXPECT_EQ("fr_number,fr_text", NamesOf(Fields));
}

TEST_F(FormFrameValuesTest, WithoutIdentifyingAttributesInTheSessionOnlyTheNonIdentifyingListCanBeAsked) {
  KDNFormAttrListCont* pCont = Built("FrameRequired");
  ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues());
  ASSERT_EQ(S_OK, Type(pCont, "fr_number", "P-2"));
  unsigned char bModified = FALSE, bFilled = FALSE;
  // The mapped list is filled beforehand to show that the call adds to it and does not clear it.
  CATListValCATUnicodeString Id, NonId, Mapped = List({"before"});
  // Asking for the identifying names needs the session's definition of them. This test stores
  // none, so the call fails instead of returning an empty list that could be mistaken for "no
  // identifying attribute changed".
  const HRESULT hr = pCont->DialogIsModified(&bModified, &bFilled, &Id, &NonId, NULL, NULL, &Mapped);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  // The same call with NULL for the identifying names succeeds, so the fields and the saved copies
  // were not the reason for the failure.
  EXPECT_EQ(S_OK, pCont->DialogIsModified(&bModified, &bFilled, NULL, &NonId, NULL, NULL, &Mapped));
  EXPECT_TRUE(bModified);
  EXPECT_EQ("fr_number", Names(NonId));
  EXPECT_EQ("before", Names(Mapped)) << "the mapped list keeps what the caller put there";
}

TEST_F(FormFrameValuesTest, ChangedNamesAreSortedByTheSessionsIdentifyingAndMappedAttributes) {
  // fr_number identifies in 3D, fr_file in 2D; fr_text is mapped to CATIA
  // (no direction), fr_class explicitly to CATIA, fr_file only from CATIA,
  // fr_number's entry is two.
  ASSERT_EQ(S_OK, KDNStoreSession({{"IdentifyingAttributes", "fr_number|other"},
                                   {"IdentifyingAttributes2D", "fr_file"},
                                   {"CatiaDefinition", "fr_text||File"},
                                   {"CatiaDescriptionReference", "fr_file|CadToPdm|Part"},
                                   {"CatiaNomenclature", "fr_number||Part,fr_number||File"},
                                   {"CatiaRevision", "fr_class|PdmToCad|Part"}}));
  KDNFormAttrListCont* pCont = Built("FrameForm");
  ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues());
  for (const char* pcName : {"fr_number", "fr_file", "fr_text", "fr_class"}) ASSERT_EQ(S_OK, Type(pCont, pcName, "new"));
  unsigned char bModified = FALSE, bFilled = FALSE;
  // The two filled lists show opposite rules: "stale" must be gone afterwards because the
  // identifying list is rewritten, while "kept" must survive because mapped names are appended.
  CATListValCATUnicodeString Id = List({"stale"}), NonId, Id2D, NonId2D, Mapped = List({"kept"});
  ASSERT_EQ(S_OK, pCont->DialogIsModified(&bModified, &bFilled, &Id, &NonId, &Id2D, &NonId2D, &Mapped));
  EXPECT_TRUE(bModified);
  EXPECT_EQ("fr_number", Names(Id));
  // Every changed name lands in one list of each pair, in form order. For 3D fr_number identifies
  // and the other three do not; for 2D fr_file takes that place and fr_number moves to the others.
  EXPECT_EQ("fr_file,fr_class,fr_text", Names(NonId));
  EXPECT_EQ("fr_file", Names(Id2D));
  EXPECT_EQ("fr_number,fr_class,fr_text", Names(NonId2D));
  // Mapped names are added on top of the sorting, so fr_class and fr_text appear here and in the
  // non-identifying lists. fr_file is missing because its direction is CadToPdm, and fr_number
  // with its two entries is not added either.
  EXPECT_EQ("kept,fr_class,fr_text", Names(Mapped));
}

// Without "HandleMappedAttributesAsIdentifying" a changed mapped attribute
// is an ordinary change: the mapped list keeps only what the caller put there.
class FormFrameValuesPlainMappingTest : public FormFrameValuesTest {
 protected:
  // The base class has already installed a schema, so that one is removed before the plain one
  // goes in. If the installation fails, the ASSERT keeps the test body from running against the
  // wrong schema.
  void SetUp() override {
    FormFrameValuesTest::SetUp();
    m_Schema.Uninstall();
    ASSERT_EQ(S_OK, m_Schema.Install(FrameSchemaXml())) << m_Schema.LastError();
  }
};

TEST_F(FormFrameValuesPlainMappingTest, AChangedMappedAttributeIsNotMarkedWithoutTheSchemasSetting) {
  // fr_text and fr_class are mapped exactly as in the test before, where both were added to the
  // mapped list. The schema's setting is what makes the difference.
  ASSERT_EQ(S_OK, KDNStoreSession({{"IdentifyingAttributes", "fr_number"},
                                   {"CatiaDefinition", "fr_text||File"},
                                   {"CatiaRevision", "fr_class|PdmToCad|Part"}}));
  KDNFormAttrListCont* pCont = Built("FrameForm");
  ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues());
  for (const char* pcName : {"fr_text", "fr_class"}) ASSERT_EQ(S_OK, Type(pCont, pcName, "new"));
  unsigned char bModified = FALSE, bFilled = FALSE;
  CATListValCATUnicodeString Id, NonId, Mapped = List({"kept"});
  ASSERT_EQ(S_OK, pCont->DialogIsModified(&bModified, &bFilled, &Id, &NonId, NULL, NULL, &Mapped));
  EXPECT_TRUE(bModified);
  EXPECT_EQ("fr_class,fr_text", Names(NonId));
  EXPECT_EQ("kept", Names(Mapped));
}

TEST_F(FormFrameValuesTest, SettingByNameFollowsTheDuplicateRuleAndClearingKeepsDoNotClear) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  // fr_unknown is in no form. Setting by name skips it and still returns S_OK, unlike setting a
  // value set under an unknown name further down.
  const CATListValCATUnicodeString Fields = List({"fr_auto", "fr_derived", "fr_text", "fr_unknown"});
  struct Row {
    const char* context;
    const char* values;  // fr_auto, fr_derived, fr_text after the set
  };
  // The context is compared with regard to case: "duplicate" behaves like no context at all, and
  // all three fields take their new values.
  for (const Row& row : {Row{"", "new-a|new-d|new-t"}, Row{"Duplicate", "new-a||new-t"},
                         Row{"duplicate", "new-a|new-d|new-t"}}) {
    SCOPED_TRACE(row.context);
    // Every row starts from known old values, otherwise a field that kept its value could not be
    // told from one that was set by the row before.
    ASSERT_EQ(S_OK, pCont->SetDialogAttributeValues(Fields, List({"old-a", "old-d", "old-t", "x"}), ""));
    // In a duplicate the three fields go three ways: fr_auto keeps "old-a", fr_derived is emptied
    // although a value was passed, and fr_text takes "new-t".
    EXPECT_EQ(S_OK, pCont->SetDialogAttributeValues(Fields, List({"new-a", "new-d", "new-t", "x"}), row.context));
    CATListValCATUnicodeString Names, Values;
    ASSERT_EQ(S_OK, pCont->GetDialogAttributeValues(&Names, &Values));
    std::string Shown;
    for (const char* pcName : {"fr_auto", "fr_derived", "fr_text"})
      Shown += std::string(Shown.empty() ? "" : "|") + Text(FieldOf(pCont, pcName)->GetValue());
    // fr_auto is an auto-name field: it keeps its value in a duplicate.
    EXPECT_EQ(std::string(row.context) == "Duplicate" ? "old-a||new-t" : row.values, Shown);
  }
  // Names and values are matched by position, so lists of different length are refused.
  EXPECT_TRUE(FAILED(pCont->SetDialogAttributeValues(List({"fr_text"}), List({}), "")));
  kdn_test::ForgetError(E_FAIL);

  // A name the form holds twice: only its first field takes the value.
  KDNFormAttrListCont* pTwice = Built("FrameTwice");
  EXPECT_EQ(S_OK, pTwice->SetDialogAttributeValues(List({"fr_text"}), List({"first"}), ""));
  const CATListPtrKDNDialogElementContainer Twice = FormFrameTest::Fields(pTwice);
  ASSERT_EQ(2, Twice.Size());
  EXPECT_EQ("first|", Text(Twice[1]->GetValue()) + "|" + Text(Twice[2]->GetValue()));

  // "DoNotClear" also as part of a longer tag.
  ASSERT_EQ(S_OK, pCont->SetDialogAttributeValues(Fields, List({"a", "d", "t", "x"}), ""));
  ASSERT_EQ(S_OK, pCont->SetDialogAttributeValues(List({"fr_number"}), List({"n"}), ""));
  EXPECT_EQ(S_OK, pCont->ClearAllDialogAttributeValues());
  std::string Left;
  // fr_number and fr_auto are cleared, fr_derived and fr_text keep "d" and "t". The separator
  // depends on the name as well as on the empty string, because the first value is itself empty:
  // testing for emptiness alone would lose a "|" and give "|d|t".
  for (const char* pcName : {"fr_number", "fr_auto", "fr_derived", "fr_text"})
    Left += (Left.empty() && std::string(pcName) == "fr_number" ? "" : "|") + Text(FieldOf(pCont, pcName)->GetValue());
  EXPECT_EQ("||d|t", Left);

  const HRESULT hrUnknown = pCont->SetDialogAttributeValueSet("fr_unknown", List({"a"}), "");
  EXPECT_EQ("HResultFailedERR_1001 m_pFormAttrListFrame->SetDialogAttributeValueSet",
            kdn_test::Outcome(hrUnknown).substr(0, 72))
      << "an unknown attribute without update context";

  // A value set tagged "ClearAtDuplicate" is emptied in a duplicate, whatever
  // values are passed; otherwise it takes them, in its editor too.
  KDNFormAttrListCont* pSets = Built("FrameDuplicateSet");
  for (const Row& row : {Row{"", "x|y"}, Row{"Duplicate", ""}}) {
    SCOPED_TRACE(row.context);
    // The set is filled without a context first, so that an empty result in the duplicate row
    // comes from clearing and not from a set that was empty before.
    ASSERT_EQ(S_OK, pSets->SetDialogAttributeValueSet("fr_tags", List({"a", "b"}), ""));
    EXPECT_EQ(S_OK, pSets->SetDialogAttributeValueSet("fr_tags", List({"x", "y"}), row.context));
    KDNDialogElementContainer* pTags = FieldOf(pSets, "fr_tags");
    EXPECT_EQ(row.values, Join(pTags->GetValueSet(), "|"));
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pTags->GetDialogElement());
    ASSERT_NE(nullptr, pEditor);
    // The editor shows one value per line, so x and y appear as "x\ny". Field and widget are
    // checked separately, as either could be left behind.
    EXPECT_EQ(std::string(row.values) == "" ? "" : "x\ny", Text(pEditor->GetText()));
  }
}

// The update context of a duplication (it holds the source file) makes the
// duplicate context whatever the caller's text; without its source file the
// tagged field takes the value. An unknown attribute is no error with an
// update context.
TEST_F(FormFrameValuesTest, AnUpdateContextHoldingTheDuplicatesSourceFileMakesTheDuplicateContext) {
  KDNIPdmUpdCtx_var spCtx;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("FormFrameValuesTest", &spCtx));
  // The form keeps the context it is built with. The source file set on that context later still
  // takes effect, without building the form again.
  KDNFormAttrListCont* pCont = Built("FrameForm", spCtx);
  const CATListValCATUnicodeString Fields = List({"fr_derived", "fr_text"});
  ASSERT_EQ(S_OK, pCont->SetDialogAttributeValues(Fields, List({"old-d", "old-t"}), ""));
  // The context exists but holds no source file yet, so this is an ordinary set and fr_derived
  // takes its value.
  EXPECT_EQ(S_OK, pCont->SetDialogAttributeValues(Fields, List({"new-d", "new-t"}), ""));
  EXPECT_EQ("new-d|new-t", Text(FieldOf(pCont, "fr_derived")->GetValue()) + "|" +
                               Text(FieldOf(pCont, "fr_text")->GetValue()));
  ASSERT_EQ(S_OK, spCtx->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(), KDNFakePdmObjNode::Make("file", "F-1"),
                                                       FALSE, FALSE));
  // The caller's text is empty as before; the source file now in the context is the one
  // difference, and it is enough to empty fr_derived.
  EXPECT_EQ(S_OK, pCont->SetDialogAttributeValues(Fields, List({"copied-d", "copied-t"}), ""));
  EXPECT_EQ("|copied-t", Text(FieldOf(pCont, "fr_derived")->GetValue()) + "|" +
                             Text(FieldOf(pCont, "fr_text")->GetValue()));
  EXPECT_EQ("''", Shown(FieldOf(pCont, "fr_derived")->GetDialogElement()));
  // The same call without an update context fails in the test before this one.
  EXPECT_EQ(S_OK, pCont->SetDialogAttributeValueSet("fr_unknown", List({"a"}), ""));
}

TEST_F(FormFrameValuesTest, ValuesAreCopiedByNameInTheShapeOfTheTargetField) {
  KDNFormAttrListCont* pSource = Built("FrameOther");
  KDNFormAttrListCont* pTarget = Built("FrameForm");
  ASSERT_EQ(S_OK, Type(pSource, "fr_text", "copied text"));
  ASSERT_EQ(S_OK, Type(pSource, "fr_number", "P-7"));
  // The target has no field of this name. The value is dropped and the copy still succeeds.
  ASSERT_EQ(S_OK, Type(pSource, "fr_extra", "nowhere"));
  // The target's set must not be empty before the copy, or the check for an empty set afterwards
  // would prove nothing.
  ASSERT_EQ(S_OK, pTarget->SetDialogAttributeValueSet("fr_tags", List({"A1"}), ""));
  EXPECT_EQ(S_OK, pTarget->CopyAttributes(*pSource));
  EXPECT_EQ("copied text", Text(FieldOf(pTarget, "fr_text")->GetValue()));
  EXPECT_EQ("'copied text'", Shown(FieldOf(pTarget, "fr_text")->GetDialogElement()));
  EXPECT_EQ("P-7", Text(FieldOf(pTarget, "fr_number")->GetValue()));
  // fr_tags is a value set here: it takes the source's (empty) value set.
  EXPECT_EQ(0, FieldOf(pTarget, "fr_tags")->GetValueSet().Size());

  KDNFormAttrListCont* pEmpty = Built("FrameEmpty");
  // A form without fields has nothing to take over, which is a success and not an error.
  EXPECT_EQ(S_OK, pEmpty->CopyAttributes(*pTarget));
  EXPECT_EQ(S_OK, pTarget->UpdateDataSourceValues());
}

TEST_F(FormFrameValuesTest, ATakenOverFieldListIsComparedWithItsOwnValues) {
  KDNFormAttrListCont* pCont = Built("FrameRequired");
  ASSERT_EQ(S_OK, Type(pCont, "fr_number", "P-3"));
  // The saved baseline is now "P-3". It is there to be replaced, since the check after the
  // takeover would report a change if it were still in use.
  ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues());
  // The new list: copies of the fields with other values, the same widgets.
  CATListPtrKDNDialogElementContainer Fields = FormFrameTest::Fields(pCont);
  CATListPtrKDNDialogElementContainer Other;
  for (int i = 1; i <= Fields.Size(); ++i) {
    KDNDialogElementContainer* pCopy = new KDNDialogElementContainer(*Fields[i]);
    // The first field is fr_number and gets "P-4"; the other one, fr_text, gets "text".
    pCopy->SetValue(i == 1 ? "P-4" : "text", FALSE, FALSE);
    Other.Append(pCopy);
  }
  EXPECT_EQ(S_OK, pCont->SetDialogAttributeValues(Other));
  // The container goes on using the list after these references are gone, so it cannot depend on
  // the caller keeping the copies alive.
  for (int i = 1; i <= Other.Size(); ++i) Other[i]->Release();
  EXPECT_EQ("'P-4'", Shown(FieldOf(pCont, "fr_number")->GetDialogElement()));
  // Taking over the list also replaces the saved values: fr_number is compared as "P-4" with "P-4"
  // and not with the "P-3" saved earlier.
  EXPECT_EQ("unchanged [] []", Modified(pCont));
  // An edit after the takeover is still found, so the new baseline is really compared and the
  // check above did not pass for lack of one.
  ASSERT_EQ(S_OK, Type(pCont, "fr_text", "changed"));
  EXPECT_EQ("modified [fr_text] [fr_text]", Modified(pCont));
}

}  // namespace kdn_formframe_values_test
