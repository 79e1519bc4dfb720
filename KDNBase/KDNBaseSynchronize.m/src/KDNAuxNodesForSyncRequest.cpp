// The request fragments of the auxiliary drawing, catalog and CATProcess
// nodes, and of one list of design tables.
//
// A node whose document is gone (no editor) is written with the file name
// "DELETED" and no origin. A file name that cannot be read fails the
// fragment: the caller drops the partial text.

#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIDrawing.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncRequestText.h"

namespace {

// The fragment's opening pieces and the file name (display form): "DELETED"
// for a node without editor.
HRESULT OpenAuxNodeFragment(const char* pcNodeTag, const CATIEditor_var& spIEditor, CATUnicodeString* pusXmlString,
                            CATUnicodeString* pusFileName)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AuxNodeToXml");
  KDN_CHECK_ASSERT(pusXmlString);
  CATUnicodeString& usXml = *pusXmlString;
  usXml += "<";
  usXml += pcNodeTag;
  usXml += "><";
  usXml += KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  usXml += ">";
  if (!spIEditor) {
    *pusFileName = "DELETED";
  } else {
    KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditor, pusFileName), "KDNFileUtil::GetFileName");
  }
  KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(usXml, KDNPdmSessionUtil::GetFileNameAttr(), *pusFileName),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_RETURN_OK;
}

// The context product and the closing pieces.
HRESULT CloseAuxNodeFragment(const char* pcNodeTag, CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AuxNodeToXml");
  CATUnicodeString& usXml = *pusXmlString;
  KDN_CHECK_HR(KDNSyncRequestText::AppendContextProduct(usXml), "KDNStringUtil::ConvertDisplayStringToXmlString");
  usXml += "</";
  usXml += KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  usXml += "></";
  usXml += pcNodeTag;
  usXml += ">";
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNAuxDrwNodeForSync::DrwNodeToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNAuxDrwNodeForSync::DrwNodeToXml");
  KDN_CHECK_ASSERT(pusXmlString);
  CATUnicodeString usFileName;
  KDN_CHECK_HR(OpenAuxNodeFragment("drwNode", m_spIEditorOnDrw, pusXmlString, &usFileName), "KDNFileUtil::GetFileName");
  CATUnicodeString& usXml = *pusXmlString;

  // A drawing that is gone has no origin to tell. The registry keeps the
  // origin under the drawing's file name as it is (not its escaped form).
  if (!!m_spIEditorOnDrw) {
    CATUnicodeString usOriginatedFromCad;
    KDNErrorUtil::ForgetError(g_KDNLoadManager.GetOriginatesFrom(usFileName, &usOriginatedFromCad));
    if (usOriginatedFromCad != "") {
      KDN_TRACE("original 'OriginatedFromCad'");
      KDN_CHECK_HR(KDNSyncRequestText::AppendSpacedProperty(usXml, "OriginatedFromCad", usOriginatedFromCad),
                   "KDNStringUtil::ConvertDisplayStringToXmlString");
    } else {
      KDN_TRACE("new 'OriginatedFromCad'");
      KDNIDrawing_var spIDrawingOnDrw(m_spIEditorOnDrw);
      KDN_CHECK_VAR(spIDrawingOnDrw);
      CATUnicodeString usOriginatedFromPart;
      KDN_CHECK_HR(spIDrawingOnDrw->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart),
                   "spIDrawingOnDrw->GetOriginatedFrom");
      if (usOriginatedFromCad != "")
        KDN_CHECK_HR(KDNSyncRequestText::AppendSpacedProperty(usXml, "OriginatedFromCad", usOriginatedFromCad),
                     "KDNStringUtil::ConvertDisplayStringToXmlString");
      if (usOriginatedFromPart != "")
        KDN_CHECK_HR(KDNSyncRequestText::AppendSpacedProperty(usXml, "OriginatedFromPart", usOriginatedFromPart),
                     "KDNStringUtil::ConvertDisplayStringToXmlString");
    }
  }
  KDN_CHECK_HR(CloseAuxNodeFragment("drwNode", pusXmlString), "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_RETURN_OK;
}

HRESULT KDNAuxCatalogNodeForSync::CatalogNodeToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNAuxCatalogNodeForSync::CatalogNodeToXml");
  KDN_CHECK_ASSERT(pusXmlString);
  CATUnicodeString usFileName;
  KDN_CHECK_HR(OpenAuxNodeFragment("catalogNode", m_spIEditorOnCatalog, pusXmlString, &usFileName),
               "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(CloseAuxNodeFragment("catalogNode", pusXmlString), "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_RETURN_OK;
}

HRESULT KDNAuxCATProcessNodeForSync::CATProcessNodeToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNAuxCATProcessNodeForSync::CATProcessNodeToXml");
  KDN_CHECK_ASSERT(pusXmlString);
  CATUnicodeString usFileName;
  KDN_CHECK_HR(OpenAuxNodeFragment("CATProcessNode", m_spIEditorOnCATProcess, pusXmlString, &usFileName),
               "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(CloseAuxNodeFragment("CATProcessNode", pusXmlString),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableMgrForSync::DesignTableInfoListToXml(const CATListValKDNDesignTableInfoForSync& List,
                                                           const CATUnicodeString& usListName,
                                                           CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNDesignTableMgrForSync::DesignTableInfoListToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usElementName("designTableInfosForSync_");
  usElementName += usListName;
  CATUnicodeString& usXml = *pusXmlString;
  usXml += "<";
  usXml += usElementName;
  usXml += ">";
  for (int i = 1; i <= List.Size(); i++) KDN_CHECK_HR(List[i].ToXml(pusXmlString), "List[i].ToXml");
  usXml += "</";
  usXml += usElementName;
  usXml += ">";
  KDN_RETURN_OK;
}
