#ifndef KDNExternalApiTestSupport_h
#define KDNExternalApiTestSupport_h
// What the external API's tests share: a site's login form (the user, the
// masked password, the database, the autoname rule and a field of the
// site's own, "KdnSite", which the form fills from a data source with a
// value that needs escaping), and a peer that accepts every login.

#include <string>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNPdmPeerTestSupport.h"

namespace kdn_external_api_test {

// The value the site's own login field holds, as the server is to read it.
const char* const kSite = "Berlin & Nord";

// The minimal schema's login form replaced by the site's.
inline void UseTheSitesLoginForm(kdn_current_schema_test::SchemaXml& ioXml) {
  ioXml.Replace("<form name=\"Login\">\n      <formAttribute name=\"login_name\"/>\n    </form>",
                "<form name=\"Login\">\n"
                "<kdnFormAttribute name=\"KDNLoginUser\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                "required=\"true\"/>\n"
                "<kdnFormAttribute name=\"KDNLoginPassword\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
                "<kdnFormAttribute name=\"LoginDatabase\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                "required=\"true\"/>\n"
                "<kdnFormAttribute name=\"kdnAutonameRule\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
                "<kdnFormAttribute name=\"KdnSite\" widgetType=\"SingleLineEditor\" mode=\"output\" "
                "dataSource=\"LoginSite\"/>\n</form>");
  ioXml.Add("<kdnAttribute name=\"KDNLoginUser\" displayName=\"User\" kdnAttrInfo=\"LoginUser\"/>");
  ioXml.Add("<kdnAttribute name=\"KDNLoginPassword\" displayName=\"Password\" kdnAttrInfo=\"LoginPassword\"/>");
  ioXml.Add("<kdnAttribute name=\"LoginDatabase\" displayName=\"Database\"/>");
  ioXml.Add("<kdnAttribute name=\"kdnAutonameRule\" displayName=\"Autoname rule\"/>");
  ioXml.Add("<kdnAttribute name=\"KdnSite\" displayName=\"Site\"/>");
  ioXml.Add("<dataSource name=\"LoginSite\" type=\"SingleValue\"><value name=\"Berlin &amp; Nord\"/></dataSource>");
}

// Every login is answered with the session iSessionId, and the session's
// settings with none.
inline void AcceptLogins(const kdn_peer_test::PdmPeer& iPeer, const std::string& iSessionId = "S-1") {
  iPeer.SetResponse("Login",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\">"
                    "<status success=\"true\"/><sessionId>" +
                        iSessionId + "</sessionId></function></response>");
  iPeer.SetResponse("GetPdmSessionInformation",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                    "name=\"getKdnSessionInformation\"><o/></function></response>");
}

}  // namespace kdn_external_api_test

#endif
