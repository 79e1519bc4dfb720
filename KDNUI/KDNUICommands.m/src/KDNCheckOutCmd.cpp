// The check-out command: construction, creation by name, the choice and
// qualification of the objects, the prompts and the start of the
// before-callback.

#include "KDNCheckOutCmd.h"

#include <cctype>
#include <new>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommandCreation.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCheckInOutSupport.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNCheckOutCmd, Implementation, CATCommand, CATNull);

CATCommand* fctCreateKDNCheckOutCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return KDNCheckOutCmd::MadeByDialog(*pArgs);
  return KDNCheckOutCmd::MadeByHeader(pArgument);
}
CATImplementCommandCreation(KDNCheckOutCmd);

KDNCheckOutCmd* KDNCheckOutCmd::MadeByHeader(const void* pOptions) {
  const unsigned char bUnattended = FALSE;
  KDNCheckOutCmd* pCmd = new (std::nothrow) KDNCheckOutCmd(nullptr, bUnattended);
  if (pCmd)
    KDNCheckInOutSupport::ReadOptions(pOptions, &pCmd->m_bCheckOutAll, &pCmd->m_bSingleNode,
                                      &pCmd->m_bSelectionOrCurrentNode);
  return pCmd;
}

KDNCheckOutCmd* KDNCheckOutCmd::MadeByDialog(const KDNCmdCreationArgs& Args) {
  // A maker that drives the command itself must not be asked.
  const unsigned char bUnattended = Args.bRunAsCommand ? FALSE : TRUE;
  return new (std::nothrow) KDNCheckOutCmd(&Args.PdmNodes, bUnattended);
}

KDNCheckOutCmd::KDNCheckOutCmd(const CATListValCATBaseUnknown_var* pNodes, const unsigned char& bUnattended)
    // An unattended command leaves its creator's information list alone.
    : KDNCmd("KDNCheckOutCmd", FALSE, bUnattended ? FALSE : TRUE, TRUE, TRUE),
      m_bCheckOutAll(FALSE),
      m_bUnattended(bUnattended),
      m_bSingleNode(FALSE),
      m_bSelectionOrCurrentNode(FALSE),
      m_bExecuted(false),
      m_bWaitingForCallback(false) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::KDNCheckOutCmd");
  // Only a command that nobody drives is activated: a second run would
  // empty its creator's information list and end a command waiting for
  // its callback.
  if (!m_bUnattended) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  if (pNodes) m_NodesToCheckOut.Append(*pNodes);
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::ClearScriptInfoAttrs(), "KDNGlobVarsUtil::ClearScriptInfoAttrs");
  CATError::CATCleanLastError();
}

KDNCheckOutCmd::~KDNCheckOutCmd() {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::~KDNCheckOutCmd");
  m_NodesToCheckOut.RemoveAll();
  m_FilteredObjectsToBeCheckedOut.RemoveAll();
}

bool KDNCheckOutCmd::LevelIsOlder(const CATUnicodeString& usFileLevel, const CATUnicodeString& usCatiaLevel) {
  auto Numbers = [](const std::string& iText) {
    std::vector<unsigned long long> Values;
    for (size_t i = 0; i < iText.size();) {
      if (!std::isdigit(static_cast<unsigned char>(iText[i]))) {
        i++;
        continue;
      }
      unsigned long long Value = 0;
      for (; i < iText.size() && std::isdigit(static_cast<unsigned char>(iText[i])); i++)
        Value = Value > 100000000000ULL ? Value : Value * 10 + static_cast<unsigned long long>(iText[i] - '0');
      Values.push_back(Value);
    }
    return Values;
  };
  const std::string File = usFileLevel.ConvertToStdString();
  const std::string Catia = usCatiaLevel.ConvertToStdString();
  const std::vector<unsigned long long> FileNumbers = Numbers(File);
  const std::vector<unsigned long long> CatiaNumbers = Numbers(Catia);
  if (FileNumbers.empty() || CatiaNumbers.empty()) return Catia > File;
  return FileNumbers < CatiaNumbers;
}

HRESULT KDNCheckOutCmd::AppendNodeIfCheckOutAllowed(
    const KDNIPdmNode_var& spIPdmNode, CATListValCATBaseUnknown_var* pFilteredObjectsToBeCheckedOut,
    CATListValCATUnicodeString* pNodeStrings, CATListValCATUnicodeString* pNodeStringsWithNewGen,
    CATListValCATBaseUnknown_var* pFilteredPartPdmNodes, CATListValCATBaseUnknown_var* pFilteredFilePdmNodes,
    CATListValCATBaseUnknown_var* pFilteredObjectsToBeNotCheckedOut, CATListValCATUnicodeString* pNotAllowedNodeStrings,
    CATListValCATUnicodeString* pReleasedNodeStrings) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::AppendNodeIfCheckOutAllowed");
  KDN_CHECK_ASSERT(pFilteredObjectsToBeCheckedOut != NULL);
  KDN_CHECK_ASSERT(pNodeStrings != NULL);
  KDN_CHECK_ASSERT(pNodeStringsWithNewGen != NULL);
  KDN_CHECK_ASSERT(pFilteredPartPdmNodes != NULL);
  KDN_CHECK_ASSERT(pFilteredFilePdmNodes != NULL);
  KDN_CHECK_ASSERT(pFilteredObjectsToBeNotCheckedOut != NULL);
  KDN_CHECK_ASSERT(pNotAllowedNodeStrings != NULL);
  KDN_CHECK_ASSERT(pReleasedNodeStrings != NULL);
  KDN_CHECK_VAR(spIPdmNode);

  unsigned char bIsEditAllowed = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bIsEditAllowed, TRUE),
               "KDNInfoUtil::PdmObjectIsEditAllowed");
  if (bIsEditAllowed) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' is checked out by the user already");
    KDN_RETURN_OK;
  }
  unsigned char bIsCheckOutAllowed = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &bIsCheckOutAllowed, nullptr),
               "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  CATUnicodeString usDescription;
  KDN_CHECK_HR(spIPdmNode->GetDescriptionString(&usDescription, FALSE), "spIPdmNode->GetDescriptionString");
  if (!bIsCheckOutAllowed) {
    pFilteredObjectsToBeNotCheckedOut->Append(CATBaseUnknown_var(spIPdmNode));
    pNotAllowedNodeStrings->Append(usDescription);
    KDN_RETURN_OK;
  }

  CATListValCATUnicodeString WarnedStates;
  const CATUnicodeString usWarnClaimStates = KDNCheckInOutSupport::Setting("WarnClaimStates");
  bool bReleased = false;
  if (usWarnClaimStates.GetLengthInChar() > 0) {
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usWarnClaimStates, "|", &WarnedStates),
                 "KDNStringUtil::ConvertStringToList");
    CATUnicodeString usStateAttr;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("CADFilesStateAttr", &usStateAttr, FALSE),
                 "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    const KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usState;
    KDN_CHECK_HR(spINodeAttributes->GetStringAttributeValue(usStateAttr, &usState, FALSE, TRUE),
                 "spINodeAttributes->GetStringAttributeValue");
    for (int i = 1; i <= WarnedStates.Size() && !bReleased; i++) bReleased = WarnedStates[i] == usState;
  }
  if (bReleased) pReleasedNodeStrings->Append(usDescription);
  pFilteredObjectsToBeCheckedOut->Append(CATBaseUnknown_var(spIPdmNode));
  pNodeStrings->Append(usDescription);

  CATBoolean bNewGeneration = FALSE, bExists = FALSE;
  if (SUCCEEDED(spIPdmNode->GetKdnInfoAttr("KdnClaimAsNewGeneration", &bNewGeneration, FALSE, &bExists)) && bExists &&
      bNewGeneration) {
    // The mark itself waits until the check-out goes ahead.
    m_NewGenerationNodes.Append(CATBaseUnknown_var(spIPdmNode));
    pNodeStringsWithNewGen->Append(usDescription);
  }
  CATError::CATCleanLastError();

  if (!KDNSchemaUtil::CheckAuthoringToolVersion()) KDN_RETURN_OK;
  const KDNIPdmObjNode_var spIPdmObjNodeOnCurrentNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnCurrentNode);
  CATBoolean bIsPartNode = FALSE;
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnCurrentNode, &bIsPartNode, &usPartNumber),
               "KDNPdmGraphUtil::IsPartNode");
  if (!bIsPartNode) {
    pFilteredFilePdmNodes->Append(CATBaseUnknown_var(spIPdmNode));
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnFile;
  const HRESULT hr =
      g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), usPartNumber, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIPdmNodeOnFile)
    pFilteredFilePdmNodes->Append(CATBaseUnknown_var(spIPdmNodeOnFile));
  else
    pFilteredPartPdmNodes->Append(CATBaseUnknown_var(spIPdmNode));
  KDN_RETURN_OK;
}

HRESULT KDNCheckOutCmd::FindOldLevelFiles(const CATListValCATBaseUnknown_var& FilePdmNodes,
                                          const CATUnicodeString& usCatiaLevel,
                                          CATListValCATUnicodeString* pOldFileNames,
                                          CATListValCATBaseUnknown_var* pOldFileNodes, CATUnicodeString* pusLastValue) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::FindOldLevelFiles");
  CATUnicodeString usVersionAttr;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("AuthoringToolVersionAttr", &usVersionAttr, FALSE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  for (int i = 1; i <= FilePdmNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(FilePdmNodes[i]);
    const KDNINodeAttributes_var spINodeAttributes(FilePdmNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usValue;
    const HRESULT hr = spINodeAttributes->GetStringAttributeValue(usVersionAttr, &usValue, FALSE, TRUE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    *pusLastValue = usValue;
    if (!LevelIsOlder(usValue, usCatiaLevel)) continue;
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    pOldFileNames->Append(usFileName);
    pOldFileNodes->Append(FilePdmNodes[i]);
  }
  KDN_RETURN_OK;
}

void KDNCheckOutCmd::LeaveOutOldLevelFiles(const CATListValCATBaseUnknown_var& OldFileNodes,
                                           const CATListValCATUnicodeString& OldFileNames,
                                           CATListValCATUnicodeString* pNodeStrings) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::LeaveOutOldLevelFiles");
  // Nobody can be asked: an old file stays read-only, and the user reads why.
  for (int i = 1; i <= OldFileNodes.Size(); i++) {
    const KDNIPdmNode_var spOld(OldFileNodes[i]);
    for (int j = m_FilteredObjectsToBeCheckedOut.Size(); j >= 1; j--) {
      const KDNIPdmNode_var spNode(m_FilteredObjectsToBeCheckedOut[j]);
      if (!spNode || !spOld || spNode->GetPdmKey() != spOld->GetPdmKey()) continue;
      m_FilteredObjectsToBeCheckedOut.RemovePosition(j);
      m_ProductsOfObjects.RemovePosition(j);
      pNodeStrings->RemovePosition(j);
    }
    for (int j = m_NewGenerationNodes.Size(); j >= 1; j--) {
      const KDNIPdmNode_var spNode(m_NewGenerationNodes[j]);
      if (!!spNode && !!spOld && spNode->GetPdmKey() == spOld->GetPdmKey()) m_NewGenerationNodes.RemovePosition(j);
    }
  }
  CATUnicodeString usList;
  for (int i = 1; i <= OldFileNames.Size(); i++) usList += (i > 1 ? "\n" : "") + OldFileNames[i];
  KDNInformation* pInformation = new KDNInformation("CheckOut.OldAuthoringLevelLeftOut", "KDNCheckInOutCmd");
  pInformation->SetNLSParameters(1, usList);
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pInformation, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
}

HRESULT KDNCheckOutCmd::Confirm(const CATListValCATUnicodeString& NodeStrings,
                                const CATListValCATUnicodeString& NewGenStrings,
                                const CATListValCATBaseUnknown_var& Refused,
                                const CATListValCATUnicodeString& RefusedStrings,
                                const CATListValCATBaseUnknown_var& ProductsCheckedOut,
                                const CATListValCATBaseUnknown_var& ProductsRefused, int iLevelAnswer,
                                bool* pbGoAhead) {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::Confirm");
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() ? true : false;
  const CATListValCATUnicodeString NoSecondList;
  // The list prompt answers 3 for Yes; the level box answers a KDNPromptResult.
  const int iYes = 3;
  int iAnswer = iYes;
  if (m_bCheckOutAll) {
    if (iLevelAnswer != KDN_PROMPT_RESULT_NONE) {
      iAnswer = 0;
    } else if (RefusedStrings.Size() > 0) {
      KDNCheckInOutSupport::Highlight(ProductsRefused, Refused);
      KDN_CHECK_HR(KDNPromptUtil::ConfirmActionOnObjectList(
                       bClaim ? "ConfirmClaimErrorTitle" : "ConfirmCheckOutErrorTitle",
                       bClaim ? "ConfirmClaimErrorMessage" : "ConfirmCheckOutErrorMessage", RefusedStrings, &iAnswer,
                       CATUnicodeString(), NoSecondList, 0x02000000),
                   "KDNPromptUtil::ConfirmActionOnObjectList");
    }
  }
  if (iLevelAnswer != KDN_PROMPT_RESULT_NONE) {
    iAnswer = 0;
  } else if (iAnswer == iYes) {
    if (m_FilteredObjectsToBeCheckedOut.Size() == 0) {
      iAnswer = 0;
    } else {
      if (m_bCheckOutAll) KDNCheckInOutSupport::Highlight(ProductsCheckedOut, m_FilteredObjectsToBeCheckedOut);
      // The ask settings are read without regard to letter case.
      const bool bAskAlways = KDNCheckInOutSupport::Setting("ClaimUnclaimAskUser").Compare("true") > 0;
      const bool bAskAll =
          m_bCheckOutAll && !(KDNCheckInOutSupport::Setting("ClaimUnclaimAllAskUser").Compare("false") > 0);
      if (KDNCheckInOutSupport::ConfirmPromptDisabled()) {
        iLevelAnswer = KDN_PROMPT_RESULT_YES;
      } else if (bAskAlways || bAskAll || NewGenStrings.Size() > 0) {
        KDN_CHECK_HR(KDNPromptUtil::ConfirmActionOnObjectList(
                         bClaim ? "ConfirmClaimTitle" : "ConfirmCheckOutTitle",
                         bClaim ? "ConfirmClaimMessage" : "ConfirmCheckOutMessage", NodeStrings, &iAnswer,
                         NewGenStrings.Size() > 0 ? (bClaim ? "ConfirmClaimMessage2" : "ConfirmCheckOutMessage2") : "",
                         NewGenStrings, 0x02000000),
                     "KDNPromptUtil::ConfirmActionOnObjectList");
      }
    }
  }
  if (m_bCheckOutAll) {
    KDNCheckInOutSupport::Highlight(m_SelectionRoots, CATListValCATBaseUnknown_var());
  }
  *pbGoAhead = iAnswer == iYes || iLevelAnswer == KDN_PROMPT_RESULT_YES;
  KDN_RETURN_OK;
}

HRESULT KDNCheckOutCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCheckOutCmd::Execute");
  // A command runs once: an activation after its creator ran it does nothing.
  if (m_bExecuted) {
    KDN_TRACE("executed already: nothing to do");
    KDN_RETURN_OK;
  }
  m_bExecuted = true;
  if (m_bUnattended && m_NodesToCheckOut.Size() == 0) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATUnicodeString usCatiaLevel;
  KDNGlobVarsUtil::GetCatiaInformation(&usCatiaLevel);

  // The candidates: the creator's nodes, else the selection.
  KDNCheckCandidates Candidates;
  const bool bFromCreator = m_NodesToCheckOut.Size() > 0;
  if (bFromCreator) {
    for (int i = 1; i <= m_NodesToCheckOut.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(m_NodesToCheckOut[i]);
      KDN_CHECK_VAR(spIPdmNode);
      Candidates.Add(m_NodesToCheckOut[i], NULL_var);
    }
    m_NodesToCheckOut.RemoveAll();
  } else {
    KDN_CHECK_HR(KDNCheckInOutSupport::CollectFromSelection(m_bCheckOutAll, m_bSingleNode, m_bSelectionOrCurrentNode,
                                                            &Candidates),
                 "KDNCheckInOutSupport::CollectFromSelection");
    m_SelectionRoots = Candidates.SelectionRoots;
  }

  CATListValCATUnicodeString NodeStrings, NewGenStrings, ReleasedStrings, RefusedStrings;
  CATListValCATBaseUnknown_var PartNodes, FileNodes, Refused, ProductsCheckedOut, ProductsRefused;
  for (int i = 1; i <= Candidates.Nodes.Size(); i++) {
    const int iCheckedOut = m_FilteredObjectsToBeCheckedOut.Size();
    const int iRefused = Refused.Size();
    const HRESULT hr = AppendNodeIfCheckOutAllowed(KDNIPdmNode_var(Candidates.Nodes[i]),
                                                   &m_FilteredObjectsToBeCheckedOut, &NodeStrings, &NewGenStrings,
                                                   &PartNodes, &FileNodes, &Refused, &RefusedStrings, &ReleasedStrings);
    if (FAILED(hr)) {
      KDN_TRACE("the candidate ", i, " is left out: its permissions cannot be read");
      KDNErrorUtil::ForgetError(hr);
    }
    const CATBaseUnknown_var& spProduct = Candidates.Products[i];
    if (m_FilteredObjectsToBeCheckedOut.Size() > iCheckedOut) {
      m_ProductsOfObjects.Append(spProduct);
      if (!!spProduct) ProductsCheckedOut.Append(spProduct);
    } else if (Refused.Size() > iRefused && !!spProduct) {
      ProductsRefused.Append(spProduct);
    }
  }
  if (bFromCreator) {
    // Refused nodes of a creator are dropped without a word.
    Refused.RemoveAll();
    RefusedStrings.RemoveAll();
  }
  KDN_CHECK_ASSERT((m_FilteredObjectsToBeCheckedOut.Size()) == (NodeStrings.Size()));

  if (PartNodes.Size() > 0) {
    CATListValCATBaseUnknown_var Models;
    KDN_CHECK_HR(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartNodes, &Models, FALSE, TRUE, nullptr, nullptr,
                                                                   nullptr),
                 "KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
    FileNodes.Append(Models);
  }
  if (NodeStrings.Size() == 0) {
    RequestDelayedDestruction();
    KDN_RETURN_ERROR(KDNMessageUtil::LockNotAllowedError());
  }

  if (!m_bUnattended && ReleasedStrings.Size() > 0) {
    const KDNPromptResult Answer =
        KDNPromptUtil::PromptMessage("ClaimCreateNewMajorVersion", ReleasedStrings, KDN_PROMPT_STYLE_WARNING_YES_NO,
                                     "ClaimCreateNewMajorVersionTitle", CATUnicodeString());
    if (Answer != KDN_PROMPT_RESULT_YES) {
      KDN_TRACE("no new major version: nothing is checked out");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
  }

  KDNPromptResult LevelAnswer = KDN_PROMPT_RESULT_NONE;
  if (KDNSchemaUtil::CheckAuthoringToolVersion()) {
    CATListValCATUnicodeString OldFileNames;
    CATListValCATBaseUnknown_var OldFileNodes;
    CATUnicodeString usLastValue;
    KDN_CHECK_HR(FindOldLevelFiles(FileNodes, usCatiaLevel, &OldFileNames, &OldFileNodes, &usLastValue),
                 "FindOldLevelFiles");
    if (OldFileNames.Size() > 0 && m_bUnattended) {
      LeaveOutOldLevelFiles(OldFileNodes, OldFileNames, &NodeStrings);
    } else if (OldFileNames.Size() > 0) {
      CATUnicodeString usTitle, usText;
      KDN_CHECK_HR(KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(OldFileNames, usLastValue, FALSE, TRUE, &usTitle,
                                                                     &usText),
                   "KDNMessageUtil::BuildAuthorinToolVersCheckConfirm");
      KDN_CHECK_HR(KDNPromptUtil::ConfirmBoxYesNoCancel(usTitle, usText, &LevelAnswer, CATUnicodeString()),
                   "KDNPromptUtil::ConfirmBoxYesNoCancel");
    }
  }

  bool bGoAhead = m_FilteredObjectsToBeCheckedOut.Size() > 0;
  if (!m_bUnattended)
    KDN_CHECK_HR(Confirm(NodeStrings, NewGenStrings, Refused, RefusedStrings, ProductsCheckedOut, ProductsRefused,
                         LevelAnswer, &bGoAhead),
                 "Confirm");
  if (!bGoAhead) {
    KDN_TRACE("not confirmed: nothing is checked out");
    KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
    CATError::CATCleanLastError();
    KDNCheckInOutSupport::EmptyQuietInfoList();
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  const CATUnicodeString usBefore = KDNCheckInOutSupport::Setting("OnBeforeClaimCB");
  if (usBefore.GetLengthInChar() > 0) {
    CATUnicodeString usCommandLine;
    KDN_CHECK_HR(KDNCheckInOutSupport::PrepareCallback(usBefore, "OnBeforeClaimCB", "OnBeforeClaimCB.txt",
                                                       m_FilteredObjectsToBeCheckedOut, nullptr, &usCommandLine),
                 "KDNCheckInOutSupport::PrepareCallback");
    // The program ends with the command: past the limit the command ends.
    KDN_CHECK_HR(KDNSystemUtil::SystemCallAsync(
                     usCommandLine, this, static_cast<KDNSystemUtil::Continuation>(&KDNCheckOutCmd::ContinueExecute),
                     TRUE),
                 "KDNSystemUtil::SystemCallAsync");
    m_bWaitingForCallback = true;
    CATApplication::MainApplication()->AddTimeOut(KDNCheckInOutSupport::CallbackLimitMilliseconds(), this, nullptr,
                                                  &KDNCheckOutCmd::OnCallbackLimit);
    KDN_TRACE("waiting for OnBeforeClaimCB");
    return 1;
  }
  KDN_CHECK_HR(RunCheckOut(), "RunCheckOut");
  KDNCheckInOutSupport::EmptyQuietInfoList();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
