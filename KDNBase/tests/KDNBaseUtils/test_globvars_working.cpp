// Process state: the asynchronous request and the session's PDM node
// container, the script information and update parameters, clipboards and
// working selections.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIProduct.h"
#include "KDNDumpFakes.h"
#include "KDNDumpTestSupport.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeRelations.h"
#include "KDNRepTypeFilterEntry.h"

namespace {

// Drives the process-wide state behind KDNGlobVarsUtil through its static setters and getters,
// using fake requests, containers and nodes, and checks results, traces, reference counts and
// error texts. Values set by one call stay in the process for the next, so the order of calls
// inside a test is part of what it checks. The tests that need a session object or its clipboard
// call InstallSessionObject first and then inspect the fakes through the fixture's bare pointers.
// Labels turns a node list into its display texts, so that content and order can be compared in a
// single expectation.
std::vector<std::string> Labels(const CATListValCATBaseUnknown_var& iNodes) {
  std::vector<std::string> Result;
  // CATIA lists count from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= iNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(iNodes[i]);
    CATUnicodeString usText;
    // An element that yields no KDNIRepNode still adds an empty label, so labels and list
    // positions stay in step.
    if (!!spIRepNode) spIRepNode->GetDisplayString(&usText, FALSE);
    Result.push_back(usText.ConvertToStdString());
  }
  return Result;
}

class GlobVarsWorking : public KDNGlobVarsTest {
 protected:
  // Without this call there is no session object, which some tests use on purpose to check the
  // failing path. It must come before any use of m_pGlobal or m_pClipboard.
  void InstallSessionObject() {
    m_pGlobal = KDNGVInstallGlobal();
    m_pClipboard = KDNGVFakeRepNodeCont::New();
    m_pGlobal->m_spClipboard = m_pClipboard;
    // Gives up the creation reference. From here the handle in the session object keeps the
    // clipboard alive.
    m_pClipboard->Release();
  }
  // Both pointers stay null until InstallSessionObject has run, and neither holds a reference of
  // its own.
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNGVFakeRepNodeCont* m_pClipboard = nullptr;
};

// ---- asynchronous request ----

TEST_F(GlobVarsWorking, AsyncRequestRegistrationHoldsOneReference) {
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  // Hold takes over the creation reference instead of adding one, hence the count of 1 on the next
  // line.
  KDNIAsyncPdmRequest_var spRequest = Hold<KDNIAsyncPdmRequest_var>(pRequest);
  EXPECT_EQ(pRequest->References(), 1u);

  StartTracing("ON1");
  // Asking with a context and the flag set writes a trace line that names the asker. The state is
  // still unset here, so the answer is FALSE.
  EXPECT_EQ(KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNQueryDialog::OnOK", TRUE), FALSE);
  CATUnicodeString usOld, usNew;
  // The two optional outputs give the state before and after as text, the same words the trace
  // uses.
  KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "KDNUserInterfaceUtil::CreateAsyncMgr", &usOld, &usNew);
  EXPECT_EQ(usOld, "NOT_SET");
  EXPECT_EQ(usNew, "SET");
  // One reference belongs to spRequest and one to the registration: 1 + 1 = 2.
  EXPECT_EQ(pRequest->References(), 2u);
  // Reading the output also empties it. The later comparison with an empty string relies on that,
  // as it must see only what was written after this point.
  std::string Trace = Output();
  EXPECT_NE(Trace.find("'NOT_SET' (KDNQueryDialog::OnOK)"), std::string::npos);
  EXPECT_NE(Trace.find("'NOT_SET' -> 'SET' (KDNUserInterfaceUtil::CreateAsyncMgr)"), std::string::npos);

  // No trace line without the flag or without a context.
  EXPECT_EQ(KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNCmd::KDNCmd", FALSE), TRUE);
  // An empty context suppresses the trace line but does not change the answer.
  EXPECT_TRUE(KDNGlobVarsUtil::GetAsyncPdmRequest("") == spRequest);
  EXPECT_EQ(Output(), "");

  // Cleared with null outputs: the registration's reference goes.
  KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "logout");
  EXPECT_EQ(pRequest->References(), 1u);
  EXPECT_EQ(KDNGlobVarsUtil::AsyncPdmRequestIsRunning("x", FALSE), FALSE);
}

TEST_F(GlobVarsWorking, AsyncDialogGoesThroughTheSessionObject) {
  // No session object exists yet, so there is nothing that could open the dialog and the call
  // fails.
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::CreateAsyncPdmRequestDialog()));
  InstallSessionObject();
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
  // A second creation succeeds without adding a dialog: the count stays at 1, and a single
  // deletion brings it back to 0.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
  EXPECT_EQ(m_pGlobal->m_AsyncDialogs, 1);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog());
  EXPECT_EQ(m_pGlobal->m_AsyncDialogs, 0);
}

// ---- the session's PDM node container ----

TEST_F(GlobVarsWorking, BatchModeKeepsOneContainerOfItsOwn) {
  // Batch mode needs no session object: the container is supplied although none has been
  // installed.
  KDNGlobVarsUtil::SetUseBatchMode();
  KDNIPdmNodeCont_var spFirst, spSecond;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spFirst));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spSecond));
  ASSERT_TRUE(!!spFirst);
  // The second call hands out the container of the first, so nodes registered through one handle
  // are seen through the other.
  EXPECT_TRUE(spFirst == spSecond);
  EXPECT_NE(dynamic_cast<KDNFakePdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(spFirst)), nullptr);
  // Error texts compared in these tests consist of the error key, a blank and the expression that
  // failed.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(nullptr)),
            "AssertionFailedERR_1003 pspIPdmNodeCont != NULL");

  // Even with a session object, batch mode keeps its own.
  InstallSessionObject();
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spSecond));
  EXPECT_TRUE(spFirst == spSecond);
}

TEST_F(GlobVarsWorking, InteractiveContainerIsTheSessionObjects) {
  InstallSessionObject();
  KDNGVFakePdmNodeCont* pCont = KDNGVFakePdmNodeCont::New();
  m_pGlobal->m_spPdmNodeCont = pCont;
  // The session object's handle now owns the container. pCont remains usable because that handle
  // is not cleared until the end of the test.
  pCont->Release();
  KDNIPdmNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
  // Interactive mode hands out the session object's own container, the opposite of batch mode,
  // which ignores it.
  EXPECT_TRUE(spCont == m_pGlobal->m_spPdmNodeCont);

  // Refreshing replaces the handle by the container's node of the same key.
  KDNIPdmNode_var spOld = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Old", "K7"));
  KDNIPdmNode_var spCurrent = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Current", "K7"));
  pCont->m_Nodes = {{"K7", spCurrent}};
  KDNIPdmNode_var spNode = spOld;
  // The handle is both input and output: it goes in as spOld, its key K7 is looked up, and it
  // comes back as spCurrent.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::RefreshPdmNode(&spNode));
  EXPECT_TRUE(spNode == spCurrent);
  pCont->m_Nodes.clear();
  // With the map emptied, K7 is no longer found. The container's failure is passed on as an
  // HRESULT error naming the inner call.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::RefreshPdmNode(&spNode)), "HResultFailedERR_1001 spIPdmNodeCont->RefreshPdmNode");

  // A session object without container is a failure, not a null handle.
  m_pGlobal->m_spPdmNodeCont = NULL_var;
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)), "NoInterfaceERR_1002 spIPdmNodeCont");
}

// ---- script information and update parameters ----

TEST_F(GlobVarsWorking, ScriptInformationAttributes) {
  // The outputs start as "stale" so that an empty result proves the getter wrote to them.
  CATUnicodeString usValue = "stale";
  // An attribute that was never set is no error: the call returns S_OK with an empty text, unlike
  // GetUpdateParameter, which fails.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttr("RootNodeId", &usValue));
  EXPECT_EQ(usValue, "");
  CATUnicodeString usAll = "stale";
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttrsString(&usAll));
  EXPECT_EQ(usAll, "");

  KDNGlobVarsUtil::SetScriptInfoAttr("RootNodeId", "A1");
  // Setting the same name again overwrites the value. The list text then holds a single entry, not
  // both A1 and B2.
  KDNGlobVarsUtil::SetScriptInfoAttr("RootNodeId", "B2");
  KDNGlobVarsUtil::GetScriptInfoAttr("RootNodeId", &usValue);
  EXPECT_EQ(usValue, "B2");
  KDNGlobVarsUtil::GetScriptInfoAttrsString(&usAll);
  EXPECT_EQ(usAll, "RootNodeId=B2");

  // An entry the text cannot carry (a list an update left, joined by "|")
  // is left out; the others still go.
  KDNGlobVarsUtil::SetScriptInfoAttr("UpdatedFileNames", "a.CATPart|b.CATPart");
  // Here it is the name that contains the separator: written out as "Name=Odd=x" the entry could
  // not be split back into the same name and value.
  KDNGlobVarsUtil::SetScriptInfoAttr("Name=Odd", "x");
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttrsString(&usAll));
  EXPECT_EQ(usAll, "RootNodeId=B2");

  EXPECT_EQ(S_OK, KDNGlobVarsUtil::ClearScriptInfoAttrs());
  // Clearing an already empty set succeeds as well, so callers need not ask first.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::ClearScriptInfoAttrs());
  KDNGlobVarsUtil::GetScriptInfoAttr("RootNodeId", &usValue);
  EXPECT_EQ(usValue, "");
  // An empty name is refused with an assertion error.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::SetScriptInfoAttr("", "x")), "AssertionFailedERR_1003 !usName.IsNull()");
}

TEST_F(GlobVarsWorking, UpdateParameters) {
  StartTracing("ON1");
  CATUnicodeString usValue = "stale";
  HRESULT hr = KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usValue, FALSE);
  // An unset parameter gives a bare E_FAIL with no error object attached, hence the empty error
  // text on the next line. The output is still blanked.
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(KDNGVErrorOf(hr), "");
  EXPECT_EQ(usValue, "");
  EXPECT_EQ(Output().find("is not set"), std::string::npos);
  // The third argument decides whether the missing parameter is reported in the trace. The return
  // value is not looked at here.
  KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usValue, TRUE);
  EXPECT_NE(Output().find("KDNGlobVarsUtil::GetUpdateParameter -> usAttrName [Versioning] is not set !"),
            std::string::npos);

  KDNGlobVarsUtil::SetUpdateParameter("Reconnect", "false", "KDNAttrsDialog::OnOK");
  // The last writer wins: "true" replaces "false", whichever context is passed along.
  KDNGlobVarsUtil::SetUpdateParameter("Reconnect", "true", "KDNExternalApi::SetLoginData");
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUpdateParameter("Reconnect", &usValue));
  EXPECT_EQ(usValue, "true");
  EXPECT_EQ(KDNGlobVarsUtil::UpdateParameterIsSet("Reconnect"), TRUE);
  // Asking about an empty name simply answers FALSE, whereas setting one is an assertion error.
  EXPECT_EQ(KDNGlobVarsUtil::UpdateParameterIsSet(""), FALSE);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::RemoveUpdateParameter("Reconnect"));
  // Removing a parameter that is already gone succeeds, so removal can be repeated.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::RemoveUpdateParameter("Reconnect"));
  EXPECT_EQ(KDNGlobVarsUtil::UpdateParameterIsSet("Reconnect"), FALSE);
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::SetUpdateParameter("", "x", "")), "AssertionFailedERR_1003 !usName.IsNull()");
  // The refused call left no entry behind under the empty name.
  EXPECT_EQ(KDNGlobVarsUtil::UpdateParameterIsSet(""), FALSE);
}

// ---- clipboards ----

TEST_F(GlobVarsWorking, CopyAndPasteThroughTheClipboard) {
  InstallSessionObject();
  KDNIPdmNode_var spPart = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Part", "P1"));
  KDNIPdmNode_var spFile = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("File", "F1"));
  KDNDumpFakeRepNode* pRepPart = KDNDumpFakeRepNode::New("Part P1", "R1", spPart);
  KDNDumpFakeRepNode* pRepFile = KDNDumpFakeRepNode::New("File F1", "R2", spFile);
  // A representation without a PDM node. It can be remembered as a copy position but never becomes
  // a root of the clipboard.
  KDNDumpFakeRepNode* pRepNothing = KDNDumpFakeRepNode::New("nothing", "R3", NULL_var);
  CATListValCATBaseUnknown_var Copied;
  Copied.Append(Hold<CATBaseUnknown_var>(pRepPart));
  Copied.Append(Hold<CATBaseUnknown_var>(pRepNothing));
  Copied.Append(Hold<CATBaseUnknown_var>(pRepFile));

  StartTracing("ON1");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetExtractedRepNodes(Copied));
  // Numbering follows the clipboard, not the selection: "nothing" is left out, so File F1 moves
  // from position 3 of the copied list to 2.
  EXPECT_NE(Output().find("Copy: Clipboard Content:\n1.:\tPart P1\n2.:\tFile F1\n"), std::string::npos);
  // The clipboard is emptied first and holds new roots for distinct PDM
  // nodes; all its roots are read back.
  EXPECT_EQ(m_pClipboard->m_LastAddSwitches, "1/1");
  EXPECT_EQ(m_pClipboard->m_LastRootNodesSwitches, "0/0");
  CATListValCATBaseUnknown_var Positions;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetRepNodesForCopyPosition(&Positions));
  // The copy positions are kept apart from the clipboard and hold all three elements in their
  // original order, including the one without a PDM node.
  EXPECT_EQ(Labels(Positions), (std::vector<std::string>{"Part P1", "nothing", "File F1"}));

  // Paste keeps the caller's earlier elements in front and leaves out a root
  // whose PDM node cannot be had.
  pRepFile->m_Fail.insert("GetPdmNode");
  CATListValCATBaseUnknown_var Pasted;
  // Copied[2] is the "nothing" node, since the list counts from 1. It stands for what the caller
  // already had before pasting.
  Pasted.Append(Copied[2]);
  // The root that fails is skipped and traced, and the call as a whole still returns S_OK.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetExtractedRepNodes(&Pasted));
  EXPECT_EQ(Labels(Pasted), (std::vector<std::string>{"nothing", "Part P1"}));
  EXPECT_EQ(m_pClipboard->m_LastRootNodesSwitches, "0/0");
  std::string Trace = Output();
  EXPECT_NE(Trace.find("KDNGlobVarsUtil::GetExtractedRepNodes -> spIRepNode->GetPdmNode !\n"), std::string::npos);
  // The trace shows the whole list, the caller's elements included.
  EXPECT_NE(Trace.find("Paste: Clipboard Content:\n1.:\tnothing\n2.:\tPart P1\n"), std::string::npos);

  // A failing display string fails the paste; what was appended before the
  // trace stays.
  pRepPart->m_Fail.insert("GetDisplayString");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetExtractedRepNodes(&Pasted)), "HResultFailedERR_1001 spIRepNode->GetDisplayString");
  // Pasted held 2 elements. This call appended Part P1 once more, giving 3, and failed only
  // afterwards while building the trace. File F1 was skipped again because its GetPdmNode still
  // fails.
  EXPECT_EQ(Pasted.Size(), 3);

  // Copy of an empty list empties the clipboard; paste then adds nothing.
  pRepPart->m_Fail.clear();
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetExtractedRepNodes(CATListValCATBaseUnknown_var()));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetExtractedRepNodes(&Pasted));
  EXPECT_EQ(Pasted.Size(), 3);
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetExtractedRepNodes(nullptr)), "AssertionFailedERR_1003 pRepNodes != NULL");
}

TEST_F(GlobVarsWorking, ClipboardNodeExpandSourceAndTemplate) {
  KDNIPdmNode_var spNode = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Template", "T-1"));
  KDNIPdmNode_var spOut;
  KDNGlobVarsUtil::SetClipboardPdmNode(spNode);
  KDNGlobVarsUtil::GetClipboardPdmNode(&spOut);
  EXPECT_TRUE(spOut == spNode);
  KDNGlobVarsUtil::SetClipboardPdmNode(NULL_var);
  // An emptied clipboard node is not a failure: the call returns S_OK and overwrites the earlier
  // handle with null.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetClipboardPdmNode(&spOut));
  EXPECT_TRUE(!spOut);

  KDNIRepNode_var spRep = Hold<KDNIRepNode_var>(KDNDumpFakeRepNode::New("r", "R", spNode));
  KDNGlobVarsUtil::SetExpandSourceRepNode(spRep);
  EXPECT_TRUE(KDNGlobVarsUtil::GetExpandSourceRepNode() == spRep);

  CATUnicodeString usKey;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetCreateFromTemplate(spNode));
  KDNGlobVarsUtil::GetCreateFromTemplate(&usKey);
  // What comes back is the template's key "T-1", not the node or its name "Template".
  EXPECT_EQ(usKey, "T-1");
  KDNGlobVarsUtil::ClearCreateFromTemplateInfo();
  KDNGlobVarsUtil::GetCreateFromTemplate(&usKey);
  EXPECT_EQ(usKey, "");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::SetCreateFromTemplate(NULL_var)),
            "AssertionFailedERR_1003 spIPdmNode != NULL_var");

  // TRUE advances the counter before the name is built, FALSE only reads it. The sequence FALSE,
  // TRUE, TRUE, FALSE therefore gives New0, New1, New2, New2.
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE), "New0");
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(TRUE), "New1");
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(TRUE), "New2");
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE), "New2");
}

TEST_F(GlobVarsWorking, RelateToPartInformation) {
  KDNIPdmObjNode_var spPart = Hold<KDNIPdmObjNode_var>(KDNDumpFakeObjNode::New("Part", "P"));
  KDNIPdmObjNode_var spFile = Hold<KDNIPdmObjNode_var>(KDNDumpFakeObjNode::New("File", "F"));
  CATListValCATBaseUnknown_var Aux;
  Aux.Append(Hold<CATBaseUnknown_var>(KDNDumpFakeObjNode::New("Drw", "D")));
  KDNGlobVarsUtil::SetRelateToPartInformation(spPart, spFile, Aux);
  KDNGlobVarsUtil::SetRelateToPartInformation(spPart, spFile, Aux);  // the list is replaced, not grown

  CATBoolean bRelate = FALSE;
  // The node and list outputs are optional. With the flag alone the call tells whether a relation
  // is pending.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate));
  EXPECT_EQ(bRelate, TRUE);
  KDNIPdmObjNode_var spOutPart, spOutFile;
  CATListValCATBaseUnknown_var OutAux;
  // Puts a foreign element into the output list. A size of 1 afterwards, with the auxiliary node
  // in it, shows that the getter replaces the content instead of appending.
  OutAux.Append(spPart);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate, &spOutPart, &spOutFile, &OutAux));
  EXPECT_TRUE(spOutPart == spPart && spOutFile == spFile);
  ASSERT_EQ(OutAux.Size(), 1);
  EXPECT_TRUE(OutAux[1] == Aux[1]);

  KDNGlobVarsUtil::ClearRelateToPartInformation();
  // Any of the optional outputs may be null, as the file is here. After clearing, those that are
  // passed come back null or empty, while the flag pointer itself is mandatory.
  KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate, &spOutPart, nullptr, &OutAux);
  EXPECT_EQ(bRelate, FALSE);
  EXPECT_TRUE(!spOutPart);
  EXPECT_EQ(OutAux.Size(), 0);
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetRelateToPartInformation(nullptr)),
            "AssertionFailedERR_1003 pbRelateToPart != NULL");
}

TEST_F(GlobVarsWorking, SynchronizeContextStack) {
  CATUnicodeString usContext = "stale";
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetSynchronizeContext(&usContext));
  // The stack does not start empty: its first entry is "none", which the first pop removes like
  // any other.
  EXPECT_EQ(usContext, "none");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
  EXPECT_EQ(usContext, "none");
  usContext = "kept";
  // The second pop finds the stack empty. It is refused before the output is touched, so "kept"
  // survives.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::PopSynchronizeContext(&usContext)), "AssertionFailedERR_1003 Size > 0");
  EXPECT_EQ(usContext, "kept");

  KDNGlobVarsUtil::PushSynchronizeContext("loadStructure");
  KDNGlobVarsUtil::PushSynchronizeContext("newKdnNode");
  KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
  // Reading only looks at the top entry. The stack is still loadStructure, newKdnNode afterwards.
  EXPECT_EQ(usContext, "newKdnNode");
  // A null output is refused and the stack stays as it was.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::PopSynchronizeContext(nullptr)), "AssertionFailedERR_1003 pusContext != NULL");
  // Removes newKdnNode and returns it, which leaves loadStructure on top for the following read.
  KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
  EXPECT_EQ(usContext, "newKdnNode");
  KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
  EXPECT_EQ(usContext, "loadStructure");
}

TEST_F(GlobVarsWorking, LoadAndUpdateValues) {
  CATIProduct_var spProduct;
  // No 2D product has been set, which is reported by plain E_FAIL.
  EXPECT_EQ(KDNGlobVarsUtil::Get2DCatProduct(&spProduct), E_FAIL);

  // The session owns the filter's entries; the end of the session frees
  // them and makes the list unset again.
  KDNRepTypeFilterEntry* pEntry1 = new KDNRepTypeFilterEntry;
  KDNRepTypeFilterEntry* pEntry2 = new KDNRepTypeFilterEntry;
  CATRawCollPV Filter;
  Filter.Append(pEntry1);
  Filter.Append(pEntry2);
  EXPECT_EQ(KDNGlobVarsUtil::Filter3dRepTypeListIsSet(), FALSE);
  // Hands both entries over. They must not be deleted here, because ClearSessionState does that.
  KDNGlobVarsUtil::SetFilter3dRepTypeList(Filter);
  CATRawCollPV OutFilter;
  // The output list receives the same pointers, not copies. It must not be dereferenced after
  // ClearSessionState and is refilled below before it is used again.
  KDNGlobVarsUtil::GetFilter3dRepTypeList(&OutFilter);
  ASSERT_EQ(OutFilter.Size(), 2);
  EXPECT_EQ(OutFilter[2], pEntry2);
  EXPECT_EQ(KDNGlobVarsUtil::Filter3dRepTypeListIsSet(), TRUE);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::ClearSessionState());
  EXPECT_EQ(KDNGlobVarsUtil::Filter3dRepTypeListIsSet(), FALSE);
  KDNGlobVarsUtil::GetFilter3dRepTypeList(&OutFilter);
  EXPECT_EQ(OutFilter.Size(), 0);

  KDNGlobVarsUtil::SetContextProduct("Car & <Body>", "ID-1");
  CATUnicodeString usId;
  // The name output may be null when only the identifier is wanted.
  KDNGlobVarsUtil::GetContextProduct(nullptr, &usId);
  EXPECT_EQ(usId, "ID-1");

  // 7 is just a mark that the getter has to overwrite. Before anything has been set the answer is
  // 1.
  KDNPlaceToAdd Place = static_cast<KDNPlaceToAdd>(7);
  KDNGlobVarsUtil::GetAddNewNodeRelationsAt(&Place);
  EXPECT_EQ(static_cast<int>(Place), 1);
  // 0 is a real setting and is read back as such, not taken for "unset" and replaced by the
  // initial 1.
  KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(0));
  KDNGlobVarsUtil::GetAddNewNodeRelationsAt(&Place);
  EXPECT_EQ(static_cast<int>(Place), 0);

  CATUnicodeString usDrawing = "d", usMain = "m";
  // With both outputs null the error names the drawing file, the one checked first.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetDrawingLinkInformation(nullptr, nullptr)),
            "AssertionFailedERR_1003 pusDrawingFile != NULL");
  KDNGlobVarsUtil::SetDrawingLinkSourceFile("a.CATDrawing");
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDrawingLinkInformation(&usDrawing, &usMain));
  // With only the source file set, the call succeeds and leaves the caller's text as it was.
  EXPECT_EQ(usDrawing, "d");
}

}  // namespace
