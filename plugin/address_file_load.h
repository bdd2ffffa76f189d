// The address file at each accepted command table, before the start-up's
// settings load: read from the working directory with the plug-in's own
// reader (never through the host), its section for the detected host build
// verified against the host's code, and every binding refilled from the book
// and the rows that verified. Each refused row of that section (and each row
// before any section, each header of no build it knows) writes one "_GENERAL"
// game-log line: "stillmark_addresses.ini line N: BINDING: why".
#pragma once

void Bind_From_Address_File();
