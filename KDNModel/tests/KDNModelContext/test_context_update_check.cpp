// The PDM update context: duplication state, dialog values, the records of
// the update process check, the check of each model and the report the
// context makes when it goes.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATSessionServices.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNModelContextTestFixture.h"
#include "KDNPdmMessage.h"
#include "KDNStubPsnNode.h"

using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

using UpdCheckRecord = std::map<std::string, std::string>;

// Stores the record through the operation (a string table made and emptied
// here).
HRESULT UpdCheckAdd(const KDNIPdmUpdCtx_var& spCtx,
                    HRESULT (KDNIPdmUpdCtx::*Add)(const CATHashTabKDNHashTableStringValue&),
                    const UpdCheckRecord& Record) {
  // The table lives only for this call and is emptied before the return, while the checks read the
  // records later. The operation under test must therefore take over what it needs while it runs.
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100);
  for (const auto& Field : Record) KDNHtUtil::SetValue(Field.first.c_str(), Field.second.c_str(), &Ht, 1);
  // A pointer to member is applied to a plain pointer, so the handle is converted first; the
  // caller's handle keeps the context alive.
  KDNIPdmUpdCtx* pCtx = spCtx;
  // The result is held back so that the table is emptied on failure too.
  const HRESULT hr = (pCtx->*Add)(Ht);
  KDNHashTableUtil::RemoveAll(&Ht, 1);
  return hr;
}

// A model whose update went right: P1/p1.CATPart with key K1.
struct UpdCheckModel {
  // The state before the update. Its CatiaPartNumber leads to the record after the
  // synchronisation, and F1 and C1 are what the file in PDM is later compared with. Rows of the
  // tests change or erase single fields.
  UpdCheckRecord m_Before = {{"CatiaPartNumber", "P1"},    {"CatiaFileName", "p1.CATPart"}, {"CatiaFileType", "CATPart"},
                             {"KdnKey", "K1"},             {"CatiaFileIsModified", "true"}, {"PdmCadPartNumber", "P1"},
                             {"PdmCadFileName", "p1.CATPart"}, {"PdmFileObjectId", "F1"},   {"PdmFileChecksum", "C1"}};
  // Carries both the part number, by which the model is found, and K1, under which the later
  // records are stored. A new model has no key before the synchronisation and gets it from here.
  UpdCheckRecord m_AfterSync = {{"CatiaPartNumber", "P1"}, {"PdmCadPartNumber", "P1"}, {"KdnKey", "K1"}};
  UpdCheckRecord m_AfterSave = {{"KdnKey", "K1"}};
  // When false, no upload result is recorded at all, which is a different problem from a result
  // other than OK.
  bool m_bUpload = true;
  // Compared with its case: "ok" counts as a failed upload.
  std::string m_Result = "OK";
  // Against m_Before the part number and file name must be the same and the checksum must differ,
  // here C1 to C2.
  UpdCheckRecord m_AfterUpdate = {{"KdnKey", "K1"},          {"PdmCadPartNumber", "P1"}, {"PdmCadFileName", "p1.CATPart"},
                                  {"PdmFileObjectId", "F2"}, {"PdmFileChecksum", "C2"},  {"PdmNodeHasFile", "true"}};

  // The messages of the check ("" when none): "<type>:<description>".
  std::string Check(CATBoolean bUploadCheck) const {
    // A context of its own for each call, so that records of one model can't satisfy the check of
    // another.
    KDNIPdmUpdCtx_var spCtx = KDNContextTest_Upd();
    if (!spCtx) return "<no context>";
    // Collects the steps whose record was refused. The text in angle brackets can't be taken for a
    // message of the check, so a broken setup doesn't pass as an expected problem.
    std::string Failed;
    if (FAILED(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoBeforePdmSync, m_Before))) Failed += " before";
    // An empty record stands for a step that never happened: it is left out rather than stored
    // empty.
    if (!m_AfterSync.empty() && FAILED(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterPdmSync, m_AfterSync)))
      Failed += " sync";
    if (!m_AfterSave.empty() && FAILED(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterLocalSave, m_AfterSave)))
      Failed += " save";
    if (m_bUpload && FAILED(spCtx->AddFileUploadResult("K1", "p1.CATPart", m_Result.c_str(), "msg"))) Failed += " upload";
    if (!m_AfterUpdate.empty() &&
        FAILED(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterPdmUpdate, m_AfterUpdate)))
      Failed += " update";
    if (!Failed.empty()) return "<records failed:" + Failed + ">";
    CATListValKDNPdmMessage Problems;
    // Runs the checks directly and gets the problems as a list, without waiting for the context to
    // go.
    const HRESULT hr = spCtx->PerformDestructorChecks("test", bUploadCheck, &Problems);
    if (FAILED(hr)) return Outcome(hr);
    std::string Text;
    // CATIA lists count from 1, so the last index is Size() itself.
    for (int i = 1; i <= Problems.Size(); ++i) {
      CATUnicodeString usMessage;
      KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
      Problems[i].GetMessageW(&usMessage, &Type);
      // The type goes in as its number; the tables below expect 3 for errors and 2 for the dummy
      // warning. Messages are joined without a separator, so a second one would follow directly on
      // the first.
      Text += std::to_string(static_cast<int>(Type)) + ":" + Narrow(usMessage);
    }
    return Text;
  }
  static KDNIPdmUpdCtx_var KDNContextTest_Upd() {
    KDNIPdmUpdCtx_var spCtx;
    // The HRESULT is not looked at here; the callers test the returned handle instead.
    KDNContextUtil::CreateContext("Test::Check", &spCtx);
    return spCtx;
  }
};

}  // namespace

// Each row starts from a model that passes, changes it and names the message expected from the
// check. Expected texts may be cut short, since only the start is compared.
TEST_F(KDNContextTest, TheCheckReportsTheFirstProblemOfEachModel) {
  struct Row {
    const char* m_Name;
    // Applied to a fresh UpdCheckModel before any record is stored, so it can change fields, drop
    // whole records or leave out the upload.
    std::function<void(UpdCheckModel&)> m_Change;
    // With FALSE the records after the upload are not asked for either: the row "upload check off"
    // has no upload result and no record after the update, and passes.
    CATBoolean m_bUploadCheck;
    std::string m_Expected;  // the start of "<type>:<description>"
    // The default lets rows without settings leave this field out.
    const char* m_Settings = nullptr;  // the schema's settings for the row, or none
  };
  // The texts are put into the XML as they are, so names and values must not hold characters that
  // need escaping.
  const auto Setting = [](const char* iName, const char* iValue) {
    return std::string("<settings><setting name=\"") + iName + "\" value=\"" + iValue + "\"/></settings>";
  };
  // The rows keep c_str() pointers into these three strings, so the strings need names and must
  // outlive the table. A temporary in the row would be gone before the loop reads it.
  const std::string DrawingsOff = Setting("PdmUpdateProcessCheck-DisableForDrawings", "True");
  const std::string DummyOn = Setting("PdmUpdateProcessCheck-DummyWarning", "true");
  const std::string DummyOff = Setting("PdmUpdateProcessCheck-DummyWarning", "false");
  // Also drops the record after the synchronisation, so that a drawing which is checked gives an
  // error. Without that, the row with the check off would pass whether or not the setting worked.
  const auto Drawing = [](UpdCheckModel& m) {
    m.m_Before["CatiaFileType"] = "CATDrawing";
    m.m_AfterSync.clear();
  };
  // The checksum alone decides whether the file changed: C1 to C1 is an error even with the new
  // file object F9, and C1 to C2 passes even though the object stays F1. The record after the
  // synchronisation is looked for under the CATIA part number and, if that is absent or empty,
  // under the PDM one: with "" and P1 it is found, with no CATIA number and Q1 it is not. A
  // lacking required field gives the general "Something went wrong" message.
  const Row Rows[] = {
      {"valid", [](UpdCheckModel&) {}, TRUE, ""},
      {"no record after sync", [](UpdCheckModel& m) { m.m_AfterSync.clear(); }, TRUE,
       "3:Problem with processing \"P1\" (\"p1.CATPart\"): the PDM synchronisation was not called or did not end successfully."},
      {"after sync only under the PDM part number",
       [](UpdCheckModel& m) { m.m_AfterSync.erase("CatiaPartNumber"); m.m_AfterSync["PdmCadPartNumber"] = "Q1"; }, TRUE,
       "3:Problem with processing \"P1\" (\"p1.CATPart\")"},
      {"after sync with an empty CATIA part number, found under the PDM one",
       [](UpdCheckModel& m) { m.m_AfterSync["CatiaPartNumber"] = ""; }, TRUE, ""},
      {"part number changed at sync", [](UpdCheckModel& m) { m.m_AfterSync["PdmCadPartNumber"] = "P9"; }, TRUE,
       "3:\"P1\" (\"p1.CATPart\"): the part number has changed from \"P1\" to \"P9\"."},
      {"update to current of an unmodified file",
       [](UpdCheckModel& m) { m.m_Before["UpdateToCurrent"] = "true"; m.m_Before["CatiaFileIsModified"] = "false";
                              // An unmodified file that is only updated to current needs no local
                              // save, so the record may be absent; compare the row "no local
                              // save", where the file is modified.
                              m.m_AfterSave.clear(); }, TRUE, ""},
      {"no local save", [](UpdCheckModel& m) { m.m_AfterSave.clear(); }, TRUE, "3:\"P1\" (\"p1.CATPart\"): nothing was recorded after the local save."},
      {"upload check off", [](UpdCheckModel& m) { m.m_bUpload = false; m.m_AfterUpdate.clear(); }, FALSE, ""},
      {"no upload result", [](UpdCheckModel& m) { m.m_bUpload = false; }, TRUE, "3:\"P1\" (\"p1.CATPart\"): the file upload gave no result."},
      {"upload not OK", [](UpdCheckModel& m) { m.m_Result = "ok"; }, TRUE, "3:The upload of \"P1\" (\"p1.CATPart\") did not succeed: \"ok\" \"msg\"."},
      {"no record after update", [](UpdCheckModel& m) { m.m_AfterUpdate.clear(); }, TRUE, "3:\"P1\" (\"p1.CATPart\"): nothing was recorded after the PDM update."},
      {"part number changed at update", [](UpdCheckModel& m) { m.m_AfterUpdate["PdmCadPartNumber"] = "P8"; }, TRUE,
       "3:\"P1\" (\"p1.CATPart\"): the part number has changed from \"P1\" to \"P8\"."},
      {"file name changed", [](UpdCheckModel& m) { m.m_AfterUpdate["PdmCadFileName"] = "x.CATPart"; }, TRUE,
       "3:\"P1\" (\"p1.CATPart\"): the file name has changed from \"p1.CATPart\" to \"x.CATPart\"."},
      {"checksum unchanged", [](UpdCheckModel& m) { m.m_AfterUpdate["PdmFileChecksum"] = "C1"; }, TRUE,
       "3:\"P1\" (\"p1.CATPart\"): the file in PDM has not changed."},
      {"a new file object of the same content",
       [](UpdCheckModel& m) { m.m_AfterUpdate["PdmFileChecksum"] = "C1"; m.m_AfterUpdate["PdmFileObjectId"] = "F9"; },
       TRUE, "3:\"P1\" (\"p1.CATPart\"): the file in PDM has not changed."},
      {"the file replaced in its file object", [](UpdCheckModel& m) { m.m_AfterUpdate["PdmFileObjectId"] = "F1"; }, TRUE,
       ""},
      {"no file", [](UpdCheckModel& m) { m.m_AfterUpdate["PdmNodeHasFile"] = "false"; }, TRUE,
       "3:\"P1\" (\"p1.CATPart\"): the PDM object has no file."},
      {"file name differs from the previous generation",
       [](UpdCheckModel& m) { m.m_Before["KdnPrevGenFileName"] = "a.CATPart"; m.m_Before["KdnPrevGenPartNumber"] = "P0"; },
       TRUE, "3:\"P1\" (\"p1.CATPart\"): the file name differs from \"a.CATPart\" of the previous generation \"P0\"."},
      {"a new model without a key counts a new file as changed",
       [](UpdCheckModel& m) { for (const char* f : {"KdnKey", "PdmCadPartNumber", "PdmCadFileName", "PdmFileObjectId", "PdmFileChecksum"}) m.m_Before.erase(f); },
       TRUE, ""},
      {"a required field missing", [](UpdCheckModel& m) { m.m_Before.erase("CatiaFileIsModified"); }, TRUE,
       "3:Something went wrong with the update of 'P1'. Please check that CATIA file."},
      {"a PDM object that had no file yet counts a new file as changed",
       [](UpdCheckModel& m) { m.m_Before["PdmNodeHasFile"] = "false"; m.m_Before.erase("PdmFileObjectId");
                              // PdmNodeHasFile set to "false" excuses the absent file object and
                              // checksum. The next row drops the checksum without saying so and
                              // gets an error.
                              m.m_Before.erase("PdmFileChecksum"); }, TRUE, ""},
      {"a PDM object with a file needs its checksum", [](UpdCheckModel& m) { m.m_Before.erase("PdmFileChecksum"); },
       TRUE, "3:Something went wrong with the update of 'P1'. Please check that CATIA file."},
      {"a drawing is checked as any model", Drawing, TRUE, "3:Problem with processing \"P1\" (\"p1.CATPart\")"},
      {"a drawing is not checked when the check is off for drawings", Drawing, TRUE, "", DrawingsOff.c_str()},
      {"the check off for drawings leaves other models checked", [](UpdCheckModel& m) { m.m_AfterSync.clear(); },
       TRUE, "3:Problem with processing \"P1\" (\"p1.CATPart\")", DrawingsOff.c_str()},
      {"the dummy check warns about a model that passed", [](UpdCheckModel&) {}, TRUE,
       "2:The dummy check for 'P1'/'p1.CATPart' has been triggered !", DummyOn.c_str()},
      {"the dummy check off", [](UpdCheckModel&) {}, TRUE, "", DummyOff.c_str()},
      {"the dummy check leaves a real problem an error", [](UpdCheckModel& m) { m.m_Result = "ok"; }, TRUE,
       "3:The upload of \"P1\"", DummyOn.c_str()},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.m_Name);
    // Made before the context and destroyed at the end of the row, so the settings are there
    // during the whole check and don't stay for the next row.
    std::unique_ptr<kdn_current_schema_test::CurrentSchema> pSchema;
    if (r.m_Settings)
      pSchema.reset(new kdn_current_schema_test::CurrentSchema(kdn_current_schema_test::SchemaXml().Add(r.m_Settings)));
    UpdCheckModel Model;
    r.m_Change(Model);
    const std::string Messages = Model.Check(r.m_bUploadCheck);
    // A valid model needs its own comparison: the first 0 characters of any text equal "", so the
    // comparison of starts below would accept every message.
    if (r.m_Expected.empty())
      EXPECT_EQ(Messages, "");
    else
      EXPECT_EQ(Messages.substr(0, r.m_Expected.size()), r.m_Expected) << Messages;
  }
}

// The report is made when the last handle to the context goes. The rows show what decides whether
// it is made: the checks flag, then the cancel attribute, then the execute message, each able to
// overrule the one before.
TEST_F(KDNContextTest, TheContextReportsProblemsWhenItGoesAndAlwaysEndsTheUpdate) {
  struct Row {
    const char* m_Name;
    // Only the starting value; the attributes below can turn it either way.
    CATBoolean m_bChecks;
    const char* m_CancelAttr;   // "UpdateParamsDialog Cancel", or null
    const char* m_ExecuteAttr;  // "UpdatePdmMgr Execute Message", or null
    // One model is recorded and a model gives at most one problem, so the count is 0 or 1.
    int m_ExpectedErrors;
  };
  // "called" turns the report off although checks are on, and "ignore" turns it on although they
  // are off. The two execute messages saying that nothing was updated turn it off;
  // "UpdatedInformation" leaves it as it was.
  const Row Rows[] = {
      {"checks on", TRUE, nullptr, nullptr, 1},
      {"checks off", FALSE, nullptr, nullptr, 0},
      {"cancelled", TRUE, "called", nullptr, 0},
      {"cancel ignored", FALSE, "ignore", nullptr, 1},
      {"nothing to update", TRUE, nullptr, "NothingToUpdateInformation", 0},
      {"only read-only files", TRUE, nullptr, "NoUpdateOnlyReadOnlyFilesInformation", 0},
      {"another execute message", TRUE, nullptr, "UpdatedInformation", 1},
      // The execute message is read after the cancel switch and has the last word.
      {"cancel ignored, then nothing to update", FALSE, "ignore", "NothingToUpdateInformation", 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.m_Name);
    Reset();
    // Must be on before the context goes, because the report is read back below from the batch
    // mode messages.
    KDNGlobVarsUtil::SetUseBatchMode();
    {
      // The inner block ends the life of the only handle, so the context is destroyed at its
      // closing brace and not at the end of the row.
      KDNIPdmUpdCtx_var spCtx = UpdCtx("Test::Destructing", r.m_bChecks);
      ASSERT_TRUE(!!spCtx);
      UpdCheckModel Model;
      // Just the first record: with checks on, the model fails because nothing was recorded after
      // the synchronisation.
      ASSERT_EQ(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoBeforePdmSync, Model.m_Before), S_OK);
      // A null entry leaves the attribute unset, which is not the same as setting it to an empty
      // text.
      if (r.m_CancelAttr) spCtx->SetAttr("UpdateParamsDialog Cancel", CATUnicodeString(r.m_CancelAttr));
      if (r.m_ExecuteAttr) spCtx->SetAttr("UpdatePdmMgr Execute Message", CATUnicodeString(r.m_ExecuteAttr));
      EXPECT_EQ(KDNGlobVarsUtil::IsInPdmUpdateProcess(), TRUE);
    }
    // Holds for the rows without a report as well: ending the update does not depend on the
    // checks.
    EXPECT_EQ(KDNGlobVarsUtil::IsInPdmUpdateProcess(), FALSE);
    CATListValCATUnicodeString Errors, Warnings, Infos;
    ASSERT_EQ(KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos), S_OK);
    EXPECT_EQ(Errors.Size(), r.m_ExpectedErrors) << kdn_test::Join(Errors);
    KDNGlobVarsUtil::UnSetUseBatchMode();
  }
}

// Each kind of record is refused without the field it is stored under: the CATIA part number
// before the synchronisation, a part number after it, and the key for the save and the upload.
TEST_F(KDNContextTest, RecordsNeedTheirKeys) {
  KDNIPdmUpdCtx_var spCtx = UpdCtx();
  EXPECT_NE(Outcome(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoBeforePdmSync, {{"PdmCadPartNumber", "P"}})), "ok");
  EXPECT_NE(Outcome(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterPdmSync, {{"KdnKey", "K"}})), "ok");
  // A key that is present but empty counts as absent.
  EXPECT_NE(Outcome(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterLocalSave, {{"KdnKey", ""}})), "ok");
  EXPECT_NE(Outcome(spCtx->AddFileUploadResult("", "f", "OK", "")), "ok");
  CATListValKDNPdmMessage Problems;
  // With no record before the synchronisation there is no model to check, so even with the upload
  // check on the result is S_OK and no problem. It also shows that the refused records left
  // nothing behind.
  EXPECT_EQ(spCtx->PerformDestructorChecks("nothing recorded", TRUE, &Problems), S_OK);
  EXPECT_EQ(Problems.Size(), 0);
}

// A model recorded again under the same key is checked by its latest record:
// the record after the synchronisation is replaced whole, and two upload
// results of one PDM key merge into one whose fields hold the later values.
TEST_F(KDNContextTest, TheLatestRecordOfAKeyIsChecked) {
  struct Row {
    const char* m_Name;
    std::vector<std::pair<const char*, const char*>> m_Uploads;  // result, message of K1, in order
    bool m_bStaleSyncFirst;  // a record after sync with another part number comes first
    std::string m_Expected;
  };
  // The second row proves that both fields come from the later call: the message shows "NOK" and
  // "m2", with nothing left of "OK" and "m1".
  const Row Rows[] = {
      {"a failed upload repeated with success", {{"NOK", "m1"}, {"OK", ""}}, false, ""},
      {"a successful upload followed by a failed one", {{"OK", "m1"}, {"NOK", "m2"}}, false,
       "3:The upload of \"P1\" (\"p1.CATPart\") did not succeed: \"NOK\" \"m2\"."},
      {"a record after sync replaced by the right one", {{"OK", ""}}, true, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.m_Name);
    UpdCheckModel Model;
    KDNIPdmUpdCtx_var spCtx = UpdCheckModel::KDNContextTest_Upd();
    ASSERT_TRUE(!!spCtx);
    ASSERT_EQ(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoBeforePdmSync, Model.m_Before), S_OK);
    if (r.m_bStaleSyncFirst) {
      // A copy with the same CATIA part number P1, so it goes under the same key as the right
      // record. If it survived, its P9 would be reported as a changed part number.
      UpdCheckRecord Stale = Model.m_AfterSync;
      Stale["PdmCadPartNumber"] = "P9";
      ASSERT_EQ(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterPdmSync, Stale), S_OK);
    }
    ASSERT_EQ(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterPdmSync, Model.m_AfterSync), S_OK);
    ASSERT_EQ(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterLocalSave, Model.m_AfterSave), S_OK);
    // The order of the calls is the point here; each call for K1 overwrites the result and message
    // of the one before.
    for (const auto& Upload : r.m_Uploads)
      ASSERT_EQ(spCtx->AddFileUploadResult("K1", "p1.CATPart", Upload.first, Upload.second), S_OK);
    ASSERT_EQ(UpdCheckAdd(spCtx, &KDNIPdmUpdCtx::AddNodeInfoAfterPdmUpdate, Model.m_AfterUpdate), S_OK);
    CATListValKDNPdmMessage Problems;
    ASSERT_EQ(spCtx->PerformDestructorChecks("test", TRUE, &Problems), S_OK);
    std::string Text;
    for (int i = 1; i <= Problems.Size(); ++i) {
      CATUnicodeString usMessage;
      KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
      Problems[i].GetMessageW(&usMessage, &Type);
      Text += std::to_string(static_cast<int>(Type)) + ":" + Narrow(usMessage);
    }
    // Compared whole, unlike in the table of problems above, so an additional message would fail
    // the row.
    EXPECT_EQ(Text, r.m_Expected);
  }
}

// Walks one context through its separate stores in turn. Later blocks build on earlier ones: the
// three parts added first are counted again after the duplicate information is cleared.
TEST_F(KDNContextTest, DuplicationStateChangesOnlyThroughItsOwnOperations) {
  KDNIPdmUpdCtx_var spCtx = UpdCtx();
  ASSERT_TRUE(!!spCtx);
  // The bitwise or asks all three questions, with no short cut, and is FALSE only if a new context
  // answers FALSE to each.
  EXPECT_EQ(spCtx->IsInDuplicateProcess() | spCtx->IsCanceled() | spCtx->IsMultiJobCheckInEnabled(), FALSE);
  // Parts: one entry per node; at front moves given nodes first.
  CATBaseUnknown_var a = FileNode("a"), b = FileNode("b"), c = FileNode("c");
  // The second a is dropped, so the list is a|b.
  ASSERT_EQ(spCtx->AddToPartsInDuplicateProcess(kdn_test::ObjectList({a, b, a}), FALSE), S_OK);
  // From a|b, c is new and b moves forward with it in the order given, leaving a last: c|b|a.
  ASSERT_EQ(spCtx->AddToPartsInDuplicateProcess(kdn_test::ObjectList({c, b}), TRUE), S_OK);
  CATListValCATBaseUnknown_var Parts;
  ASSERT_EQ(spCtx->GetPartsInDuplicateProcess(&Parts), S_OK);
  EXPECT_EQ(PdmKeys(Parts), "c|b|a");
  // The one-node form. Adding at the end a node that is already listed neither repeats nor moves
  // it.
  ASSERT_EQ(spCtx->AddToPartsInDuplicateProcess(KDNIPdmNode_var(a), FALSE), S_OK);
  ASSERT_EQ(spCtx->GetPartsInDuplicateProcess(&Parts), S_OK);
  EXPECT_EQ(PdmKeys(Parts), "c|b|a");
  // An element that is no PDM node fails the merge and leaves the list.
  CATBaseUnknown_var spNotPdm = kdn_model_test::MakeNode("KDNInfoNode");
  // The valid d stands before the element that fails, and still must not appear in the list: the
  // merge happens whole or not at all.
  EXPECT_NE(Outcome(spCtx->AddToPartsInDuplicateProcess(kdn_test::ObjectList({FileNode("d"), spNotPdm}), TRUE)),
            "ok");
  ASSERT_EQ(spCtx->GetPartsInDuplicateProcess(&Parts), S_OK);
  EXPECT_EQ(PdmKeys(Parts), "c|b|a");

  ASSERT_EQ(spCtx->SetIsBeingDuplicated("f", TRUE), S_OK);
  // Marked twice and unmarked once below, after which f is no longer marked: the marks are not
  // counted. Unmarking g, which was never marked, is accepted.
  ASSERT_EQ(spCtx->SetIsBeingDuplicated("f", TRUE), S_OK);
  ASSERT_EQ(spCtx->SetIsBeingDuplicated("g", FALSE), S_OK);
  EXPECT_EQ(spCtx->GetIsBeingDuplicated("f"), TRUE);
  ASSERT_EQ(spCtx->SetIsBeingDuplicated("f", FALSE), S_OK);
  EXPECT_EQ(spCtx->GetIsBeingDuplicated("f"), FALSE);

  // Dialog values: one save skipped after the switch, the old part node kept.
  KDNIInfoNode_var n1(kdn_model_test::MakeNode("KDNInfoNode")), n2(kdn_model_test::MakeNode("KDNInfoNode")),
      p1(kdn_model_test::MakeNode("KDNInfoNode"));
  // Skips the next save that is accepted. The refused save with an empty id in between does not
  // use the skip up, since the save under "id" after it still stores nothing.
  spCtx->TempSwitchOffSaveDialogAttrVals();
  EXPECT_NE(Outcome(spCtx->SaveDialogAttrVals("", n1, p1)), "ok");
  ASSERT_EQ(spCtx->SaveDialogAttrVals("id", n1, p1), S_OK);  // skipped
  // Both handles start on a, so that an untouched handle can be told from one set to null.
  CATBaseUnknown_var Dlg = a, PartDlg = a;
  // Nothing stored under the id is still S_OK; the caller notices it only by the unchanged
  // handles.
  ASSERT_EQ(spCtx->RetrieveDialogAttrVals("id", &Dlg, &PartDlg), S_OK);
  EXPECT_TRUE(Dlg == a && PartDlg == a) << "nothing stored, handles untouched";
  ASSERT_EQ(spCtx->SaveDialogAttrVals("id", n1, p1), S_OK);
  // A null part node means no new value: the dialog node becomes n2 while p1 stays from the save
  // before.
  ASSERT_EQ(spCtx->SaveDialogAttrVals("id", n2, NULL_var), S_OK);
  ASSERT_EQ(spCtx->RetrieveDialogAttrVals("id", &Dlg, &PartDlg), S_OK);
  EXPECT_TRUE(Dlg == CATBaseUnknown_var(n2) && PartDlg == CATBaseUnknown_var(p1));

  // Server exception information: one "name=value" pair.
  const struct {
    const char* m_Info;
    bool m_bFound;
  } SoapRows[] = {{"CadPartNumber=X1", true}, {"CadPartNumber=X=1", false}, {"CadPartNumber", false}, {"Other=X1", false}};
  for (const auto& s : SoapRows) {
    spCtx->SetSoapExceptionInfoFromServer(s.m_Info);
    // Shows that the value is written only when the attribute is found.
    CATUnicodeString usValue = "untouched";
    EXPECT_EQ(spCtx->ServerSoapExcInfoAttrExists("CadPartNumber", &usValue), s.m_bFound ? TRUE : FALSE) << s.m_Info;
    EXPECT_EQ(Narrow(usValue), s.m_bFound ? "X1" : "untouched") << s.m_Info;
  }

  // Clearing the duplicate information keeps the parts and the marks.
  spCtx->AddToCatDrwNameListProcessedAtDuplicate("d");
  // Fills both nodes and both flags, so that the clearing below has something to take away.
  ASSERT_EQ(spCtx->SetSourcePdmNodesForDuplicate(a, b, TRUE, TRUE), S_OK);
  ASSERT_EQ(spCtx->SetIsBeingDuplicated("f", TRUE), S_OK);
  ASSERT_EQ(spCtx->ClearDuplicateInformation(), S_OK);
  CATBaseUnknown_var Part, File;
  // Starts as TRUE, so the FALSE after the clearing has to come from the call.
  CATBoolean bDelete = TRUE;
  // Outputs the caller does not want may be null; the two null pointers here are accepted.
  ASSERT_EQ(spCtx->GetPdmNodesForDuplicate(&Part, &File, nullptr, &bDelete, nullptr), S_OK);
  EXPECT_TRUE(!Part && !File && !bDelete);
  EXPECT_EQ(spCtx->IsInCatDrwNameListProcessedAtDuplicate("d"), FALSE);
  EXPECT_EQ(spCtx->GetIsBeingDuplicated("f"), TRUE);
  ASSERT_EQ(spCtx->GetPartsInDuplicateProcess(&Parts), S_OK);
  EXPECT_EQ(Parts.Size(), 3);

  // Renamed design tables and read-only products.
  EXPECT_NE(Outcome(spCtx->AddRenamedDesignTable("", a)), "ok");
  ASSERT_EQ(spCtx->AddRenamedDesignTable("t", a), S_OK);
  // The same name again replaces the node, so b is found and a is not.
  ASSERT_EQ(spCtx->AddRenamedDesignTable("t", b), S_OK);
  CATBaseUnknown_var Table;
  ASSERT_EQ(spCtx->GetRenamedDesignTable("t", &Table), S_OK);
  EXPECT_TRUE(Table == b);
  // An unknown design table is a failure, unlike an unknown id of the dialog values, which gives
  // S_OK.
  EXPECT_EQ(Outcome(spCtx->GetRenamedDesignTable("u", &Table)), "fail");
  ASSERT_EQ(spCtx->AddModifiedReadOnlyProducts(kdn_test::ListOf({"r", "r"})), S_OK);
  CATListValCATUnicodeString ReadOnly;
  // The read with TRUE gives r|r, duplicates kept; the read with FALSE after it finds nothing and
  // empties the caller's list.
  ASSERT_EQ(spCtx->GetModifiedReadOnlyProducts(&ReadOnly, TRUE), S_OK);
  EXPECT_EQ(kdn_test::Join(ReadOnly), "r|r");
  ASSERT_EQ(spCtx->GetModifiedReadOnlyProducts(&ReadOnly, FALSE), S_OK);
  EXPECT_EQ(ReadOnly.Size(), 0);
}

// A product node recording the synchronisation marks set on it; the mark
// fails when asked to.
class UpdCheckPsnNode : public KDNStubPsnNode {
  CATDeclareClass;

 public:
  // One entry per call as "<reasons>/<force>", so the tests see both how often the mark was set
  // and with what. "0/0" is no reason and no forced loading, the mark taken back.
  std::vector<std::string> m_Marks;
  bool m_bFailMark = false;
  // The call is recorded before it fails, so a refused mark is listed too.
  HRESULT SetSyncIsNecessary(KDNSyncReason SyncReasons, CATBoolean bForceLoadingIfNecessary) override {
    m_Marks.push_back(std::to_string(static_cast<unsigned int>(SyncReasons)) + "/" +
                      std::to_string(static_cast<int>(bForceLoadingIfNecessary)));
    return m_bFailMark ? E_FAIL : S_OK;
  }
};
CATImplementClass(UpdCheckPsnNode, Implementation, CATBaseUnknown, CATNull);
// Makes the object itself answer for KDNIPsnNode, so that the context can reach SetSyncIsNecessary
// through a handle to the node.
CATImplementBOA(KDNIPsnNode, UpdCheckPsnNode);

// The node held by a handle that keeps the only reference.
static CATBaseUnknown_var UpdCheckHold(UpdCheckPsnNode* pNode) {
  // The handle must take its reference before the Release: the count goes from 1 to 2 and back to
  // 1. The other way round the node would be destroyed at 0 before the handle held it.
  CATBaseUnknown_var spNode(static_cast<KDNIPsnNode*>(pNode));
  pNode->Release();
  return spNode;
}

// One source product node at a time; clearing takes back the mark the
// duplication set on it, and a mark that cannot be taken back keeps it.
TEST_F(KDNContextTest, OneSourceProductNodeAtATimeAndClearingTakesBackItsMark) {
  KDNIPdmUpdCtx_var spCtx = UpdCtx();
  ASSERT_TRUE(!!spCtx);
  // The plain pointers serve to read m_Marks and set m_bFailMark. They are valid only as long as a
  // handle holds the node, which spFirst and spSecond do to the end of the test.
  UpdCheckPsnNode* pFirst = new UpdCheckPsnNode();
  UpdCheckPsnNode* pSecond = new UpdCheckPsnNode();
  const CATBaseUnknown_var spFirst = UpdCheckHold(pFirst), spSecond = UpdCheckHold(pSecond);

  CATBaseUnknown_var spSource;
  ASSERT_EQ(spCtx->GetSourcePsnNodeForDuplicate(&spSource), S_OK);
  EXPECT_TRUE(!spSource);
  ASSERT_EQ(spCtx->ClearSourcePsnNodeForDuplicate(), S_OK) << "nothing registered";
  // Takes the place, which stays taken until it is cleared; a second node is refused rather than
  // replacing the first.
  ASSERT_EQ(spCtx->SetSourcePsnNodeForDuplicate(spFirst), S_OK);
  EXPECT_EQ(Outcome(spCtx->SetSourcePsnNodeForDuplicate(spSecond)), "fail");
  ASSERT_EQ(spCtx->GetSourcePsnNodeForDuplicate(&spSource), S_OK);
  EXPECT_TRUE(spSource == spFirst) << "the first stays registered";

  ASSERT_EQ(spCtx->ClearSourcePsnNodeForDuplicate(), S_OK);
  // Exactly one entry: registering the node set no mark of its own, and the clearing made a single
  // call with "0/0".
  EXPECT_EQ(pFirst->m_Marks, std::vector<std::string>{"0/0"});
  ASSERT_EQ(spCtx->GetSourcePsnNodeForDuplicate(&spSource), S_OK);
  EXPECT_TRUE(!spSource);
  // Accepted now because the clearing freed the place.
  ASSERT_EQ(spCtx->SetSourcePsnNodeForDuplicate(spSecond), S_OK);

  // Clearing the duplicate information clears the source product node too.
  ASSERT_EQ(spCtx->ClearDuplicateInformation(), S_OK);
  EXPECT_EQ(pSecond->m_Marks, std::vector<std::string>{"0/0"});
  ASSERT_EQ(spCtx->GetSourcePsnNodeForDuplicate(&spSource), S_OK);
  EXPECT_TRUE(!spSource);

  // From here the node refuses the mark. Registering still succeeds, since it does not touch the
  // mark.
  pFirst->m_bFailMark = true;
  ASSERT_EQ(spCtx->SetSourcePsnNodeForDuplicate(spFirst), S_OK);
  // The mark is taken back before the node is let go, so on failure the node stays registered and
  // the clearing can be tried again.
  EXPECT_NE(Outcome(spCtx->ClearSourcePsnNodeForDuplicate()), "ok");
  ASSERT_EQ(spCtx->GetSourcePsnNodeForDuplicate(&spSource), S_OK);
  EXPECT_TRUE(spSource == spFirst) << "a mark not taken back keeps the node";
  EXPECT_EQ(Outcome(spCtx->GetSourcePsnNodeForDuplicate(nullptr)), "AssertionFailedERR_1003 pspIPsnNodeOnSource != NULL");
  // The node is still registered at this point, so its mark works again before the context goes at
  // the end of the test.
  pFirst->m_bFailMark = false;
}

// The frame window current when the update began: handed out while it is
// open, also when another window is current now; not once it is closed. A
// context made without a current window has none to give.
TEST_F(KDNContextTest, TheSavedFrameWindowWhileItIsOpen) {
  // The test opens real windows, so batch mode is off while it runs and set again at the end.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATApplicationFrame::CreateFrame();
  CATDocument* pFirst = nullptr;
  CATDocument* pSecond = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pFirst), S_OK);
  ASSERT_EQ(CATDocumentServices::New("Part", pSecond), S_OK);
  // Made before the context, so this is the current window at the moment the context is created.
  CATFrmWindow* pFirstWindow = CATIEditor_var(pFirst)->GetEditor()->CreateDefaultWindow();
  ASSERT_NE(pFirstWindow, nullptr);
  KDNIPdmUpdCtx_var spCtx = UpdCtx();
  ASSERT_TRUE(!!spCtx);
  // Made after the context and then set as current, so that an answer taken from the layout now
  // would be the second window and fail the test.
  CATFrmWindow* pSecondWindow = CATIEditor_var(pSecond)->GetEditor()->CreateDefaultWindow();
  ASSERT_NE(pSecondWindow, nullptr);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pSecondWindow);
  CATFrmWindow* pSaved = nullptr;
  EXPECT_EQ(Outcome(spCtx->GetSavedFrmWindowForUpdate(&pSaved)), "ok");
  EXPECT_EQ(pSaved, pFirstWindow);
  // The context still has the address of this window, so it must find out that the window is gone
  // before handing it out.
  pFirstWindow->DeleteWindow();
  EXPECT_EQ(Outcome(spCtx->GetSavedFrmWindowForUpdate(&pSaved)), "fail");
  // pSaved held the first window from the call before; the failing call sets it to null, so no
  // pointer to a closed window is left with the caller.
  EXPECT_EQ(pSaved, nullptr);
  EXPECT_EQ(Outcome(spCtx->GetSavedFrmWindowForUpdate(nullptr)), kdn_test::kAssertionFailed + "ppSavedFrmWindow != NULL");
  spCtx = NULL_var;

  // With the first window closed already, this leaves no window to be current when the next
  // context is made.
  pSecondWindow->DeleteWindow();
  spCtx = UpdCtx();
  // No window saved at all is an assertion failure, while a saved window that was closed gives a
  // plain "fail" above.
  EXPECT_EQ(Outcome(spCtx->GetSavedFrmWindowForUpdate(&pSaved)),
            kdn_test::kAssertionFailed + "m_pSavedFrmWindow != NULL");
  // The context goes before the frame and the session are taken down, so its end still finds them
  // in place.
  spCtx = NULL_var;
  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
  KDNGlobVarsUtil::SetUseBatchMode();
}
