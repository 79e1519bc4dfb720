// The store's session settings: the complete session of a login and a
// changed session configuration.

#include "KDNPdmPeerStoreServerSessionConfig.h"

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

std::string KDNPdmPeerSessionAttributes(KDNPdmPeerStore& ioStore, const std::string& iSessionId) {
  KDNPdmPeerSqlStatement Statement(
      ioStore.Database(),
      "SELECT d.name, COALESCE((SELECT value FROM session_attrs x WHERE x.session = ?1 AND x.name = d.name), "
      "d.value) FROM session_attrs d WHERE d.session = '' "
      "UNION ALL SELECT name, value FROM session_attrs WHERE session = ?1 AND name NOT IN "
      "(SELECT name FROM session_attrs WHERE session = '')");
  Statement.Bind(1, iSessionId);
  std::string Out;
  while (Statement.Step())
    Out += "<a name=\"" + KDNPdmPeerEscape(Statement.Text(0), true) + "\">" + KDNPdmPeerEscape(Statement.Text(1)) +
           "</a>";
  return Out;
}

std::string KDNPdmPeerSetSessionConfig(KDNPdmPeerStore& ioStore, const std::string& iSessionId,
                                       const std::vector<std::pair<std::string, std::string>>& iValues) {
  for (const auto& Value : iValues) {
    if (Value.first.empty()) continue;
    KDNPdmPeerSqlStatement(ioStore.Database(),
                           "INSERT OR REPLACE INTO session_attrs(session, name, value) VALUES(?, ?, ?)")
        .Bind(1, iSessionId)
        .Bind(2, Value.first)
        .Bind(3, Value.second)
        .Run();
  }
  return "<o>" + KDNPdmPeerSessionAttributes(ioStore, iSessionId) + "</o><return>OK</return>";
}
