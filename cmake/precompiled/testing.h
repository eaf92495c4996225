#define GTEST_HAS_PTHREAD 1  // as its package defines it on the command line

#include <gmock/gmock.h>
#include <gtest/gtest.h>
