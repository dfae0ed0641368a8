#pragma once

// Looks up every extension function (host/extension_functions.h) in the extension library
// whose handle SSGM_Plugin_Load kept, in lookup order, and stores each result in its
// destination: its word of the recorded command table, or its own pointer. A name the
// library lacks gets one warning box captioned with the name; a command-table word then
// keeps the server's own command, a kept pointer is set to null (nothing in the plug-in
// calls those but the two object-create hook functions, which it checks). Binding goes on
// with the next name.
void Bind_Extension_Library();
