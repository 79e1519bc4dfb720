// How one PDM relation is to be expanded, and the context-create entry of
// the expansion dialog.

#include "KDNExpDlgRelExpandInfo.h"

#include "KDNExpDlgRelCtxCreateInfo.h"
#include "KDNSchemaRelation.h"
#include "KDNTraceUtil.h"

KDNExpDlgRelExpandInfo::KDNExpDlgRelExpandInfo()
    : m_pRelation(nullptr),
      m_bUseAsLeftToRightExpand(1),
      m_bMultiExpand(0),
      m_bShowResultInListWindow(0),
      m_bExpandBomChildrenForNonBom(0),
      m_bMultiExpandLevelsSet(0),
      m_iMultiExpandLevelsValue(0),
      m_bExecutedFromQueryDialog(0)
{
}

KDNExpDlgRelExpandInfo::KDNExpDlgRelExpandInfo(KDNSchemaRelation* pRelation, unsigned char bUseAsLeftToRightExpand,
                                               unsigned char bMultiExpand, unsigned char bShowResultInListWindow,
                                               unsigned char bExpandBomChildrenForNonBom,
                                               unsigned char bMultiExpandLevelsSet, int iMultiExpandLevelsValue,
                                               unsigned char bExecutedFromQueryDialog)
    : m_pRelation(pRelation),
      m_bUseAsLeftToRightExpand(bUseAsLeftToRightExpand),
      m_bMultiExpand(bMultiExpand),
      m_bShowResultInListWindow(bShowResultInListWindow),
      m_bExpandBomChildrenForNonBom(bExpandBomChildrenForNonBom),
      m_bMultiExpandLevelsSet(bMultiExpandLevelsSet),
      m_iMultiExpandLevelsValue(iMultiExpandLevelsValue),
      m_bExecutedFromQueryDialog(bExecutedFromQueryDialog)
{
}

KDNExpDlgRelExpandInfo::KDNExpDlgRelExpandInfo(const KDNExpDlgRelExpandInfo& iOther) = default;

KDNExpDlgRelExpandInfo& KDNExpDlgRelExpandInfo::operator=(const KDNExpDlgRelExpandInfo& iOther) = default;

KDNExpDlgRelExpandInfo::~KDNExpDlgRelExpandInfo() { m_pRelation = nullptr; }

CATUnicodeString KDNExpDlgRelExpandInfo::ToString() const
{
  CATUnicodeString usText("'");
  usText += m_pRelation ? m_pRelation->GetName() : CATUnicodeString("NULL");
  usText += "' / UseAsLeftToRightExpand:'" + KDNTraceUtil::GetBooleanString(m_bUseAsLeftToRightExpand);
  usText += "' / MultiExpand:'" + KDNTraceUtil::GetBooleanString(m_bMultiExpand);
  usText += "' / ShowResultInListWindow:'" + KDNTraceUtil::GetBooleanString(m_bShowResultInListWindow);
  usText += "' / ExpandBomChildrenForNonBom:'" + KDNTraceUtil::GetBooleanString(m_bExpandBomChildrenForNonBom);
  usText += "' / MultiExpandLevelsSet:'" + KDNTraceUtil::GetBooleanString(m_bMultiExpandLevelsSet);
  usText += "'";
  return usText;
}

KDNExpDlgRelCtxCreateInfo::~KDNExpDlgRelCtxCreateInfo() { m_pObject = nullptr; }
