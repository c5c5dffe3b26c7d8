// The record: plain data.
#pragma once
#include <string>
