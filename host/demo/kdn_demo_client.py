# The demo's program outside the CATIA session: a WebSocket client of the
# listener, written with Debian's python3-websockets. It sends
# "COMMAND:<command>", then the structure document of the file, and says in
# one line how the listener answered:
#
#   python3 kdn_demo_client.py URI COMMAND DOCUMENT [ORIGIN]
#
# ORIGIN is the web page the client claims to come from (none: a local
# program, which sends no Origin). Exit code 0 when the listener took the
# structure and the session loaded it ("OK"), 3 when it refused the
# connection, 4 when it closed it with a failure, 1 on any other problem.
import asyncio
import sys

import websockets


async def hand_over(uri, command, document_file, origin):
    options = {"origin": origin} if origin else {}
    with open(document_file, "r", encoding="utf-8") as document:
        structure = document.read()
    try:
        async with websockets.connect(uri, open_timeout=10, close_timeout=120, ping_interval=None,
                                      **options) as ws:
            await ws.send("COMMAND:" + command)
            await ws.send(structure)
            # The listener sends nothing: its answer is the reason of the close.
            await asyncio.wait_for(ws.recv(), 150)
            print("client: the listener sent a message of its own, which it never does")
            return 1
    except websockets.InvalidStatusCode as refused:
        if origin:
            print("client: the listener refused the web page %s (HTTP %d)" % (origin, refused.status_code))
        else:
            print("client: the listener refused the connection (HTTP %d)" % refused.status_code)
        return 3
    except websockets.ConnectionClosed as closed:
        if closed.code == 1000 and closed.reason == "OK":
            print("client: the listener handed the structure to the session, which loaded it (OK)")
            return 0
        print("client: the listener closed the connection (%d): %s" % (closed.code, closed.reason))
        return 4
    except (OSError, asyncio.TimeoutError) as other:
        print("client: the listener could not be reached: %s" % (other or type(other).__name__))
        return 1


def main(arguments):
    if len(arguments) not in (3, 4):
        print("usage: kdn_demo_client.py URI COMMAND DOCUMENT [ORIGIN]", file=sys.stderr)
        return 1
    uri, command, document_file = arguments[:3]
    origin = arguments[3] if len(arguments) == 4 else ""
    return asyncio.run(hand_over(uri, command, document_file, origin))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
