#pragma once
// The document operations of a join.
