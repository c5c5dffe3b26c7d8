// The stand-in host's own header.
#pragma once
